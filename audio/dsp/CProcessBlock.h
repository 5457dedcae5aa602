#pragma once

#include "audio/dsp/IAudioStream.h"
#include "audio/dsp/IParamsVariations.h"
#include "core/IVector.h"

#include <cstdint>

namespace Orvex::Audio::DSP {

/// One block of audio handed to a filter; built on the caller's stack and never kept.
struct CProcessBlock
{
    /// Input channels, may be null.
    const Containers::IConstVector<IAudioStream>* inputs;
    /// Output channels, may be null.
    Containers::IVector<IAudioStream>* outputs;
    /// Number of samples in the block.
    int32_t sampleCount;
    /// Sample-accurate changes of the input parameters during the block, may be null.
    const IParamsVariations* variations;
    /// Passed through unchanged by every layer; the host adapter passes null.
    void* context;
};

} // namespace Orvex::Audio::DSP
