#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/validate/CEffectDescription.h"
#include "host/validate/IValidatedInstance.h"

namespace Orvex::Host::Validation {

/// A loaded bundle as the validation checks see it. Destroying it unloads the bundle.
/// [main-thread]
class IValidatedBundle
{
public:
    virtual ~IValidatedBundle() = default;

    virtual const CEffectDescription& GetDescription() const = 0;
    /// A fresh, uninitialised instance, or null with a reason in error.
    virtual std::unique_ptr<IValidatedInstance> CreateInstance(std::string& error) = 0;
};

/// Loads the bundle at path, or returns null with a reason in error.
using BundleLoader = std::function<std::unique_ptr<IValidatedBundle>(const std::string& path, std::string& error)>;

} // namespace Orvex::Host::Validation
