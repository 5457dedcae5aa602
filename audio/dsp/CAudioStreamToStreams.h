#pragma once

#include "audio/dsp/IAudioStream.h"
#include "core/IVector.h"

namespace Orvex::Audio::DSP {

/// A one-channel vector over a single stream: every index reaches that stream.
class CAudioStreamToStreams final : public Containers::IVector<IAudioStream>
{
public:
    /// `stream` may be null (count 0); it is deleted with the vector when `owned`.
    explicit CAudioStreamToStreams(IAudioStream* stream, bool owned = false) : m_pStream(stream), m_bOwned(owned) {}
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
    ~CAudioStreamToStreams() override
    {
        if (m_bOwned)
            delete m_pStream;
    }

    /// 1, or 0 without a stream.
    int GetCount() const override { return m_pStream ? 1 : 0; }
    const IAudioStream& GetAt(int) const override { return *m_pStream; }
    IAudioStream& GetAtMutable(int) override { return *m_pStream; }

private:
    IAudioStream* m_pStream;
    bool m_bOwned;
};

} // namespace Orvex::Audio::DSP
