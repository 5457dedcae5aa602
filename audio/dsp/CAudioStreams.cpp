#include "audio/dsp/CAudioStreams.h"

namespace Orvex::Audio::DSP {

CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool owned)
    : m_nCount(count), m_pStreams(streams), m_bOwned(owned)
{
}

CAudioStreams::~CAudioStreams()
{
    // delete[] destroys the elements from last to first.
    if (m_bOwned)
        delete[] m_pStreams;
}

int CAudioStreams::GetCount() const { return m_pStreams ? m_nCount : 0; }

const IAudioStream& CAudioStreams::GetAt(int index) const { return m_pStreams[index]; }

IAudioStream& CAudioStreams::GetAtMutable(int index) { return m_pStreams[index]; }

} // namespace Orvex::Audio::DSP
