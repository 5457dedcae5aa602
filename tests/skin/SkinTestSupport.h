#pragma once

#include "SkinEngine/CSkinParser.h"
#include "tools/CElementStreamRecorder.h"
#include "core/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Orvex {
namespace SkinEngine {
namespace Testing {

/// The folder of the skin files that the tests read.
inline std::string DataFile(const std::string& name) { return std::string(ORVEX_SKIN_TEST_DATA) + "/" + name; }

/// A scratch folder, removed with everything in it when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "orvex-skin-XXXXXX";
        m_path = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }
    /// Writes text into the file name (folders on the way are created).
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::string m_path;
};

/// What one parse gave.
struct CExpansion
{
    bool result;
    std::string stream; // the recorded element stream
    std::string log;    // the messages, one per line
};

/// A parser with a message log and a recorder that accepts the names given, space-separated;
/// a name written "!NAME" is accepted by a start handler that fails.
class CRecordingParser
{
public:
    explicit CRecordingParser(const std::string& accepted = "") : parser(log), recorder(parser)
    {
        std::istringstream names(accepted);
        std::string name;
        while (names >> name)
        {
            const bool failing = name[0] == '!';
            recorder.Accept(failing ? name.c_str() + 1 : name.c_str(), failing);
        }
    }

    CExpansion Parse(const std::string& path)
    {
        CExpansion expansion;
        expansion.result = parser.Parse(path.c_str());
        expansion.stream = recorder.GetStream();
        expansion.log = CElementStreamRecorder::FormatLog(log);
        return expansion;
    }

    CoreUtilities::CMemMessageLog log;
    CSkinParser parser;
    CElementStreamRecorder recorder;
};

/// The stream inside a root element: its own lines dropped, the others indented from 0.
inline std::string WithoutRoot(const std::string& stream)
{
    std::istringstream lines(stream);
    std::string line;
    std::string inner;
    while (std::getline(lines, line))
        if (line.rfind("  ", 0) == 0)
            inner += line.substr(2) + "\n";
    return inner;
}

/// text repeated count times.
inline std::string Repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Orvex
