/*
 * Makes a uniquely named folder with mkdtemp under the system's temporary folder and removes it
 * recursively on destruction; no failure is thrown or reported, and an empty path leaves the
 * destructor nothing to remove.
 */
#include "host/validate/CTemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Orvex::Host::Validation {

CTemporaryFolder::CTemporaryFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    std::string folder = (temporary / (prefix + "-XXXXXX")).string();
    if (mkdtemp(folder.data()))
        m_path = folder;
}

CTemporaryFolder::~CTemporaryFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

} // namespace Orvex::Host::Validation
