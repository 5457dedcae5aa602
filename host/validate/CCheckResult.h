#pragma once

#include <string>

namespace Orvex::Host::Validation {

/// The outcome of one check: passed or failed, and a one-line reason either way.
struct CCheckResult
{
    bool passed = false;
    std::string reason;

    static CCheckResult Pass(std::string reason) { return {true, std::move(reason)}; }
    static CCheckResult Fail(std::string reason) { return {false, std::move(reason)}; }
};

} // namespace Orvex::Host::Validation
