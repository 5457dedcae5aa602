#pragma once

#include "serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Orvex {
namespace Serialization {
namespace Testing {

/// The compact text of a data object, or "<failed>".
inline std::string Printed(const CXmlDataObject& object)
{
    char* text = nullptr;
    if (!object.SaveToString(text))
        return "<failed>";
    std::string result(text);
    delete[] text;
    return result;
}

/// The compact text of a "Preset" document whose root holds `body`.
inline std::string PresetText(const std::string& body)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
    return body.empty() ? declaration + "<Preset />" : declaration + "<Preset>" + body + "</Preset>";
}

/// A scratch folder, removed with everything in it when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "orvex-serialization-XXXXXX";
        m_path = mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace Testing
} // namespace Serialization
} // namespace Orvex
