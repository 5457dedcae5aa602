#pragma once

#include <string>

namespace Orvex::Host::Validation {

/// A folder of a check's own under the temporary folder, made at construction and removed with
/// what it holds at destruction, so that what a check writes never reaches the user's folders.
class CTemporaryFolder
{
public:
    /// The folder "<prefix>-XXXXXX"; its path is "" when it cannot be made.
    explicit CTemporaryFolder(const std::string& prefix);
    ~CTemporaryFolder();
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

} // namespace Orvex::Host::Validation
