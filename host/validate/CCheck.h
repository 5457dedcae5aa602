#pragma once

#include <functional>
#include <string>

#include "host/validate/CCheckContext.h"
#include "host/validate/CCheckResult.h"

namespace Orvex::Host::Validation {

/// One named check of a bundle.
struct CCheck
{
    std::string name;
    std::function<CCheckResult(CCheckContext&)> run;
    /// Run once for the whole run rather than once per bundle (the bundle is then the first).
    bool oncePerRun = false;
};

} // namespace Orvex::Host::Validation
