#pragma once

#include "audio/dsp/IAudioStream.h"
#include "core/IVector.h"

namespace Orvex::Audio::DSP {

/// A one-channel vector over a single stream: every index reaches that stream.
class CAudioStreamToStreams : public Containers::IVector<IAudioStream>
{
public:
    /// `stream` may be null (count 0); it is deleted with the vector when `owned`.
    explicit CAudioStreamToStreams(IAudioStream* stream, bool owned = false);
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
    ~CAudioStreamToStreams() override;

    /// 1, or 0 without a stream.
    int GetCount() const override;
    const IAudioStream& GetAt(int index) const override;
    IAudioStream& GetAtMutable(int index) override;

private:
    IAudioStream* m_pStream;
    bool m_bOwned;
};

} // namespace Orvex::Audio::DSP
