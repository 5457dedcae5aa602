#include "host/validate/ValidateCommand.h"

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/validate/CValidationRun.h"
#include "host/validate/ValidationChecks.h"

namespace Orvex::Host::Validation {

namespace {

const char* const kUsage = "usage: orvex-host validate [--seed N] [--quick] BUNDLE...\n"
                           "  Runs every validation check over each bundle, each check in a child process of its own\n"
                           "  with a 45 s limit. Prints the seed first, then PASS or FAIL with a reason per check.\n"
                           "  --seed N   replay a run (N as printed by an earlier run); random by default\n"
                           "  --quick    fewer sample rates and block sizes\n"
                           "  Exit status: 0 all passed, 1 a check failed, 2 usage error.\n";

} // namespace

int RunValidateCommand(int argc, const char* const* argv, const BundleLoader& loader, std::ostream& out,
                       std::ostream& err)
{
    CValidationRun::SOptions options;
    options.seed = std::random_device{}();
    std::vector<std::string> bundles;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
        {
            out << kUsage;
            return 0;
        }
        if (argument == "--quick")
        {
            options.quick = true;
        }
        else if (argument == "--seed")
        {
            if (i + 1 >= argc)
            {
                err << "orvex-host validate: --seed needs a number" << std::endl;
                return 2;
            }
            const char* text = argv[++i];
            const char* end = text + std::strlen(text);
            uint32_t seed = 0;
            const auto [stop, error] = std::from_chars(text, end, seed);
            if (error != std::errc() || stop != end || stop == text)
            {
                err << "orvex-host validate: the seed must be a number from 0 to 4294967295, not \"" << text << "\""
                    << std::endl;
                return 2;
            }
            options.seed = seed;
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            err << "orvex-host validate: unknown option " << argument << " (see --help)" << std::endl;
            return 2;
        }
        else
        {
            bundles.push_back(argument);
        }
    }
    if (bundles.empty())
    {
        err << "orvex-host validate: no bundle given (see --help)" << std::endl;
        return 2;
    }
    const CValidationRun run(loader, GetValidationChecks(), options);
    return run.Run(bundles, out) == 0 ? 0 : 1;
}

} // namespace Orvex::Host::Validation
