#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace Orvex::Fuzz {

/// A scratch folder for the whole run, removed at exit.
class CFuzzFolder
{
public:
    /// prefix: the folder name's start in the temporary folder, e.g. "orvex-fuzz-skin".
    explicit CFuzzFolder(const char* prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(&pattern[0]) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~CFuzzFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    /// Splits input at its NUL bytes into the files names[0..count) of the folder, in order;
    /// a file the input has no piece for is removed, so no earlier input's file stays behind.
    void WriteSplitFiles(const std::string& input, const char* const* names, std::size_t count) const
    {
        std::error_code error;
        std::size_t begin = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::filesystem::path path = m_path / names[i];
            if (begin > input.size())
            {
                std::filesystem::remove(path, error);
                continue;
            }
            std::size_t end = input.find('\0', begin);
            if (end == std::string::npos)
                end = input.size();
            std::ofstream(path, std::ios::binary) << input.substr(begin, end - begin);
            begin = end + 1;
        }
    }

private:
    std::filesystem::path m_path;
};

} // namespace Orvex::Fuzz
