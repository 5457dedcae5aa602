#pragma once

#include "audio/dsp/ILegacyPreset.h"

namespace Orvex::Audio::DSP {

/// A built-in preset: kind, name, comment and one value per input parameter, all owned.
class CLegacyPreset : public ILegacyPreset
{
public:
    /// Texts are copied (null stays null); `values` holds `count` floats or is null (zeros).
    CLegacyPreset(int kind = 0, const char* name = nullptr, const char* comment = nullptr, int count = 0,
                  const float* values = nullptr);
    CLegacyPreset(const CLegacyPreset& source);
    CLegacyPreset& operator=(const CLegacyPreset&) = delete;
    ~CLegacyPreset() override;

    int GetKind() const override;
    const char* GetName() const override;
    const char* GetComment() const override;
    const CParamsValues& GetValues() const override;

private:
    int m_nKind;
    char* m_pName;
    char* m_pComment;
    CParamsValues m_Values;
};

} // namespace Orvex::Audio::DSP
