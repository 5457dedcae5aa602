#pragma once

#include "audio/dsp/IAudioStream.h"
#include "core/TDynamicVector.h"

namespace Orvex::Audio::DSP {

/// A stream that owns its samples (stride 1). The scratch channels of the bypass manager and
/// the mid/side wrapper: their length is set per block without shrinking, so the buffer only
/// grows and no block after the largest one allocates.
class CDynamicAudioStream final : public virtual IAudioStream
{
public:
    typedef Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> CSamples;

    /// An empty stream without a buffer.
    CDynamicAudioStream();
    CDynamicAudioStream(const CDynamicAudioStream& source);
    /// Takes the other's length (step growth rule, shrinking allowed) and copies all samples.
    CDynamicAudioStream& operator=(const CDynamicAudioStream& source);
    ~CDynamicAudioStream() override;

    /// Sets the length; past the capacity the buffer grows to max(length, capacity + 1) and
    /// keeps the samples that fit. Without `allowShrink` the buffer never shrinks.
    void Resize(int length, bool allowShrink) { m_Samples.Resize(length, allowShrink); }
    int GetCapacity() const { return m_Samples.GetCapacity(); }

    const float* GetData() const override { return m_Samples.GetData(); }
    float* GetDataMutable() override { return m_Samples.GetData(); }
    int GetLength() const override { return m_Samples.GetCount(); }
    /// Always 1.
    int GetStride() const override { return 1; }

private:
    CSamples m_Samples;
};

} // namespace Orvex::Audio::DSP
