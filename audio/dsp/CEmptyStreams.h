#pragma once

#include "audio/dsp/CEmptyStream.h"
#include "core/IVector.h"

namespace Orvex::Audio::DSP {

/// `count` silent channels of one length, all the same embedded CEmptyStream. Built on the
/// stack around a call; allocates nothing.
class CEmptyStreams final : public Containers::IVector<IAudioStream>
{
public:
    CEmptyStreams(int count, int length) : m_nCount(count), m_Stream(length) {}

    int GetCount() const override { return m_nCount; }
    const IAudioStream& GetAt(int) const override { return m_Stream; }
    IAudioStream& GetAtMutable(int) override { return m_Stream; }

private:
    int m_nCount;
    CEmptyStream m_Stream;
};

} // namespace Orvex::Audio::DSP
