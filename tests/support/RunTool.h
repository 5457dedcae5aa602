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
    long peakKilobytes = -1; ///< the most memory it held resident (its ru_maxrss), -1 when unknown
};

/// Runs argv[0] with the arguments argv[1..] (no shell, PATH not searched) and collects both of
/// its outputs. The tool gets an empty stdin.
CToolResult RunTool(std::vector<std::string> const& argv);

/// The value of the first "key: value" line of a tool's output, "" when there is none.
std::string OutputValue(std::string const& out, std::string const& key);

} // namespace OrvexTest
