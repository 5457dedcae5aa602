#pragma once

#include "audio/dsp/CAudioStream.h"
#include "core/IVector.h"

namespace Orvex::Audio::DSP {

/// A channel vector over an array of CAudioStream; built per block around the host's buffers.
class CAudioStreams final : public Containers::IVector<IAudioStream>
{
public:
    /// `streams` holds `count` elements; it is destroyed with delete[] when `owned`.
    CAudioStreams(int count, CAudioStream* streams, bool owned);
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;
    ~CAudioStreams() override;

    /// `count`, or 0 without an array.
    int GetCount() const override { return m_pStreams ? m_nCount : 0; }
    /// Not bounds-checked.
    const IAudioStream& GetAt(int index) const override { return m_pStreams[index]; }
    IAudioStream& GetAtMutable(int index) override { return m_pStreams[index]; }

private:
    int m_nCount;
    CAudioStream* m_pStreams;
    bool m_bOwned;
};

} // namespace Orvex::Audio::DSP
