#pragma once

// The subcommands of orvex-host, one file each. Each takes the arguments after its name and
// returns the exit status; a failure is thrown as SFailure (ToolSupport.h).

#include <string>
#include <vector>

namespace Orvex::Host::Tool {

extern const char* const kDescribeHelp;
extern const char* const kProcessHelp;
extern const char* const kStateHelp;
extern const char* const kGuiHelp;

int Describe(const std::vector<std::string>& args);
int Process(const std::vector<std::string>& args);
int State(const std::vector<std::string>& args);
int Gui(const std::vector<std::string>& args);

} // namespace Orvex::Host::Tool
