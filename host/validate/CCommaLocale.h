#pragma once

#include <optional>
#include <string>

#include "host/validate/CTemporaryFolder.h"

namespace Orvex::Host::Validation {

/// A numeric locale whose decimal point is a comma: one the machine has, or one generated
/// with localedef into a temporary folder (found through LOCPATH), removed again on
/// destruction. [main-thread]
class CCommaLocale
{
public:
    CCommaLocale() = default;
    CCommaLocale(const CCommaLocale&) = delete;
    CCommaLocale& operator=(const CCommaLocale&) = delete;

    /// Finds or generates the locale; false with a reason in error. Leaves the process's
    /// locale as it was.
    bool Find(std::string& error);
    /// The name to give setlocale.
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
    std::optional<CTemporaryFolder> m_folder; ///< where a generated one lies
};

} // namespace Orvex::Host::Validation
