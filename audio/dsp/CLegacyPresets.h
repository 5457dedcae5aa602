#pragma once

#include "audio/dsp/CLegacyPreset.h"
#include "audio/dsp/ILegacyPresets.h"

namespace Orvex::Audio::DSP {

/// An owned list of copies of built-in presets.
class CLegacyPresets : public ILegacyPresets
{
public:
    /// Copies of the first `count` presets of `source`; empty with a null source or a count
    /// of 0 or less.
    CLegacyPresets(int count, const CLegacyPreset* source);
    CLegacyPresets(const CLegacyPresets&) = delete;
    CLegacyPresets& operator=(const CLegacyPresets&) = delete;
    ~CLegacyPresets() override;

    int GetCount() const override;
    int GetValuePresetsCount() const override;
    const ILegacyPreset* GetAt(int index) const override;

private:
    void Destroy();

    CLegacyPreset** m_pPresets;
    int m_nCount;
    int m_nValuePresets;
};

} // namespace Orvex::Audio::DSP
