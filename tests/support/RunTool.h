#pragma once

#include <string>
#include <vector>

namespace OrvexTest {

/// What a tool printed and how it ended.
struct CToolResult
{
    int status = -1; ///< exit status, or -1 when it did not exit normally or could not start
    std::string out; ///< everything it wrote on stdout
    std::string err; ///< everything it wrote on stderr
};

/// Runs argv[0] with the arguments argv[1..] (no shell, PATH not searched) and collects both of
/// its outputs. The tool gets an empty stdin.
CToolResult RunTool(std::vector<std::string> const& argv);

} // namespace OrvexTest
