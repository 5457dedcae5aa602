// orvex-host: loads plug-in bundles and runs them as a host does. Subcommands describe,
// process, state, gui and validate; errors are one line on stderr and exit status 1.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "host/tool/Commands.h"
#include "host/tool/ToolSupport.h"
#include "host/validate/CHostValidatedBundle.h"
#include "host/validate/ValidateCommand.h"

using namespace Orvex::Host::Tool;

namespace {

const char* kUsage =
    "usage: orvex-host describe BUNDLE\n"
    "       orvex-host process BUNDLE [--in IN.wav] --out OUT.wav [--set NAME=VALUE]... [--block N]\n"
    "                  [--rate HZ] [--seconds S] [--cc CHANNEL:CONTROLLER:VALUE@SAMPLE]...\n"
    "       orvex-host state BUNDLE [--set NAME=VALUE]... --save FILE\n"
    "       orvex-host state BUNDLE --load FILE [--print]\n"
    "       orvex-host gui BUNDLE --png FILE [--set NAME=VALUE]...\n"
    "       orvex-host validate [--seed N] [--quick] [--full CHECK]... [--check CHECK]... [--limit S]\n"
    "                  BUNDLE...\n";

} // namespace

// Takes the subcommand off the front, so that "state --help" leaves "--help" as the first
// argument. Help is recognised only in that place; further on it reaches the subcommand's own
// parsing.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h")
    {
        std::cout << kUsage;
        // A call without arguments prints the same usage but counts as an error.
        return args.empty() ? 1 : 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    const bool help = !args.empty() && (args[0] == "--help" || args[0] == "-h");
    try
    {
        if (command == "describe")
            return help ? (std::cout << kDescribeHelp, 0) : Describe(args);
        if (command == "process")
            return help ? (std::cout << kProcessHelp, 0) : Process(args);
        if (command == "state")
            return help ? (std::cout << kStateHelp, 0) : State(args);
        if (command == "gui")
            return help ? (std::cout << kGuiHelp, 0) : Gui(args);
        if (command == "validate")
        {
            // RunValidateCommand takes a C argument list, so the name stands where a program name
            // would. The pointers borrow from args, which must stay unchanged until the call
            // returns. The help flag is not used here: "--help" is passed on.
            std::vector<const char*> argv{"validate"};
            for (const std::string& arg : args)
                argv.push_back(arg.c_str());
            return Orvex::Host::Validation::RunValidateCommand(static_cast<int>(argv.size()), argv.data(),
                                                               Orvex::Host::Validation::CHostValidatedBundle::Load,
                                                               std::cout, std::cerr);
        }
        Fail("unknown subcommand '" + command + "' (describe, process, state, gui, validate)");
    }
    catch (const SFailure& failure)
    {
        std::cerr << "orvex-host: " << failure.message << "\n";
        return 1;
    }
    catch (const std::exception& exception)
    {
        std::cerr << "orvex-host: " << exception.what() << "\n";
        return 1;
    }
}
