#pragma once

#include "core/IConstValueVector.h"

namespace Orvex::Audio::DSP {

/// How the input parameters change during one block, one entry per order: entry 0 holds the
/// values at the block's first sample, entry 1 the change per sample, entry 2 the change of
/// that change. Each entry holds one float per input parameter. No entry: nothing changes.
class IParamsVariations
{
public:
    virtual int GetCount() const = 0;
    /// Not bounds-checked: callers stay below GetCount.
    virtual const Containers::IConstValueVector<float>& GetAt(int entry) const = 0;
    virtual ~IParamsVariations() = default;
};

} // namespace Orvex::Audio::DSP
