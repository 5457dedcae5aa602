#pragma once

#include "audio/dsp/CParamsValues.h"

namespace Orvex::Audio::DSP {

/// One built-in preset of a filter.
class ILegacyPreset
{
public:
    /// 0: a set of parameter values; 1: randomise every parameter whose stored value is not 0.
    virtual int GetKind() const = 0;
    /// May be null.
    virtual const char* GetName() const = 0;
    /// May be null.
    virtual const char* GetComment() const = 0;
    /// One value per input parameter.
    virtual const CParamsValues& GetValues() const = 0;
    virtual ~ILegacyPreset() = default;
};

} // namespace Orvex::Audio::DSP
