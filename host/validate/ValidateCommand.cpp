/*
 * Turns the arguments of the validate subcommand into a list of bundles and a set of run options,
 * then hands both to one CValidationRun. Arguments are read once from left to right, so options
 * and bundle paths may be mixed and a repeated --seed or --limit keeps its last value. The first
 * usage error ends the command with status 2 before any check has run. The list of checks is
 * fetched once and serves the help text, the test of check names and the run itself.
 */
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

// Ends with an open heading: RunValidateCommand prints the check names below it from the live
// list, so a new check needs no edit here.
const char* const kUsage =
    "usage: orvex-host validate [--seed N] [--quick] [--full CHECK]... [--check CHECK]... [--limit S]\n"
    "                           BUNDLE...\n"
    "  Runs every validation check over each bundle, each check in a child process of its own\n"
    "  with a 45 s limit. Prints the seed first, then PASS or FAIL with a reason per check.\n"
    "  --seed N      replay a run (N as printed by an earlier run); random by default\n"
    "  --limit S     fail a check as hung after S seconds (1 to 3600) instead of 45\n"
    "  --quick       fewer sample rates, block sizes, rounds and instances\n"
    "  --full CHECK  CHECK as in a full run, every other check as with --quick\n"
    "  --check CHECK only CHECK (both options may be given again for more checks)\n"
    "  Exit status: 0 all passed, 1 a check failed, 2 usage error.\n"
    "  Checks, by the names the lines print:\n";

// The name of one of the checks, as the next argument of option; false after a usage error.
bool ReadCheckName(int argc, const char* const* argv, int& i, const std::vector<CCheck>& checks,
                   std::vector<std::string>& names, std::ostream& err)
{
    // Copied before i moves on, so that both messages name the option and not its value.
    const std::string option = argv[i];
    if (i + 1 >= argc)
    {
        err << "orvex-host validate: " << option << " needs the name of a check (see --help)" << std::endl;
        return false;
    }
    // Advances the caller's index too, otherwise the loop in RunValidateCommand would take the
    // check's name for a bundle path.
    const std::string name = argv[++i];
    for (const CCheck& check : checks)
    {
        if (check.name == name)
        {
            // A name given twice is stored twice.
            names.push_back(name);
            return true;
        }
    }
    err << "orvex-host validate: " << option << ": no check is named \"" << name << "\" (see --help)" << std::endl;
    return false;
}

} // namespace

int RunValidateCommand(int argc, const char* const* argv, const BundleLoader& loader, std::ostream& out,
                       std::ostream& err)
{
    const std::vector<CCheck> checks = GetValidationChecks();
    CValidationRun::SOptions options;
    // Drawn before parsing, so that --seed simply overwrites it.
    options.seed = std::random_device{}();
    std::vector<std::string> bundles;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Answered as soon as it is reached: a usage error further left wins, anything further
        // right is not looked at.
        if (argument == "--help" || argument == "-h")
        {
            out << kUsage;
            for (const CCheck& check : checks)
                out << "    " << check.name << (check.oncePerRun ? " (once, over all bundles)" : "") << "\n";
            return 0;
        }
        if (argument == "--quick")
        {
            options.quick = true;
        }
        else if (argument == "--full" || argument == "--check")
        {
            // One reader fills either list. "--full A --check B" leaves A in full, B in only and
            // quick set.
            if (!ReadCheckName(argc, argv, i, checks, argument == "--full" ? options.full : options.only, err))
                return 2;
            // Naming a check for a full run makes quick the setting for the run as a whole;
            // --check leaves it alone.
            if (argument == "--full")
                options.quick = true;
        }
        else if (argument == "--limit")
        {
            // A missing value becomes empty text, which from_chars rejects, so the message below
            // covers that case too.
            const char* text = i + 1 < argc ? argv[++i] : "";
            const char* end = text + std::strlen(text);
            int seconds = 0;
            const auto [stop, error] = std::from_chars(text, end, seconds);
            // The whole text must be consumed: "90" gives 90 seconds, "45s" stops at the s and
            // fails, and "0" parses but is below the range.
            if (error != std::errc() || stop != end || seconds < 1 || seconds > 3600)
            {
                err << "orvex-host validate: --limit takes whole seconds from 1 to 3600, not \"" << text << "\""
                    << std::endl;
                return 2;
            }
            options.limit = std::chrono::seconds(seconds);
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
            // Parsing into an unsigned 32-bit value rejects a minus sign and reports 4294967296 as
            // out of range, so no seed wraps silently.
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
    const CValidationRun run(loader, checks, options);
    // Folds every nonzero result into 1, which keeps 2 reserved for usage errors.
    return run.Run(bundles, out) == 0 ? 0 : 1;
}

} // namespace Orvex::Host::Validation
