#pragma once

namespace Orvex::Audio::DSP {

/// What a filter with scratch of its own per block offers beside IFilter, so that the plug-in
/// instance can size that scratch for the host's longest block before the sample rate is set
/// (found with dynamic_cast; a filter without it needs no sizing).
class IMaxBlockSize
{
public:
    /// [main-thread] while the host does not process. Blocks of up to `samples` allocate
    /// nothing once the sample rate is set.
    virtual void SetMaxBlockSize(int samples) = 0;

protected:
    ~IMaxBlockSize() = default;
};

} // namespace Orvex::Audio::DSP
