#pragma once

#include "audio/dsp/ILegacyPreset.h"

namespace Orvex::Audio::DSP {

/// The built-in presets of a filter.
class ILegacyPresets
{
public:
    virtual int GetCount() const = 0;
    /// The number of presets of kind 0 (value sets).
    virtual int GetValuePresetsCount() const = 0;
    /// Not bounds-checked.
    virtual const ILegacyPreset* GetAt(int index) const = 0;
    virtual ~ILegacyPresets() = default;
};

} // namespace Orvex::Audio::DSP
