#pragma once

#include "audio/plugin/IPreset.h"

namespace Orvex::Audio::Plugin {

class IPresetsOwner;

/// One built-in preset of the owner's filter, applied through the instance's parameter
/// objects. Without an owner, or with an index outside the filter's presets, it does nothing.
class CAudioPluginLegacyPreset : public IPreset
{
public:
    CAudioPluginLegacyPreset();
    CAudioPluginLegacyPreset(const CAudioPluginLegacyPreset&) = delete;
    CAudioPluginLegacyPreset& operator=(const CAudioPluginLegacyPreset&) = delete;

    /// The owner is borrowed and must outlive the entry.
    void SetOwner(IPresetsOwner* owner, int index);

    /// The filter preset's name, "" for none.
    const char* GetName() const override;
    /// Turns "Bypass" off, then kind 0 sets every filter parameter to the preset's value and
    /// kind 1 sets every parameter whose preset value is not 0 to a uniform random value in
    /// its range; other kinds set nothing. Parameters beyond the preset's values are left
    /// alone. The program name becomes the preset's name, also while the parameter objects
    /// are not connected.
    void Apply() const override;

private:
    IPresetsOwner* m_pOwner;
    int m_nIndex;
};

} // namespace Orvex::Audio::Plugin
