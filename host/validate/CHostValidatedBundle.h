#pragma once

#include <memory>
#include <string>

#include "host/lib/CHostBundle.h"
#include "host/validate/IValidatedBundle.h"

namespace Orvex::Host::Validation {

/// A bundle loaded into the host library, as the validation checks drive it: the description
/// read from the host's recorded descriptors and from one instance, and instances run through
/// the host's own CHostInstance (parameters, chunks, MIDI nodes, the process procedure on the
/// host's audio thread). [main-thread]
class CHostValidatedBundle : public IValidatedBundle
{
public:
    /// The loader of `orvex-host validate`.
    static std::unique_ptr<IValidatedBundle> Load(const std::string& path, std::string& error);

    ~CHostValidatedBundle() override;

    const CEffectDescription& GetDescription() const override { return m_description; }
    std::unique_ptr<IValidatedInstance> CreateInstance(std::string& error) override;

private:
    CHostValidatedBundle() = default;
    bool ReadDescription(std::string& error);

    /// Unloaded when this goes, unless an instance was left hung inside it.
    std::unique_ptr<CHostBundle> m_bundle = std::make_unique<CHostBundle>();
    CEffectDescription m_description;
    /// Set by an instance left hung inside the module: the module then stays loaded.
    std::shared_ptr<bool> m_abandoned = std::make_shared<bool>(false);
};

} // namespace Orvex::Host::Validation
