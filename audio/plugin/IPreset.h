#pragma once

namespace Orvex::Audio::Plugin {

/// One factory preset of a plug-in instance: it names itself and applies itself to the
/// instance it belongs to. [main-thread]
class IPreset
{
public:
    /// The preset's name, owned by the entry, valid until the next call on the entry or its
    /// destruction; never null.
    virtual const char* GetName() const = 0;
    /// Applies the preset to its instance.
    virtual void Apply() const = 0;
    virtual ~IPreset() = default;
};

} // namespace Orvex::Audio::Plugin
