/*
 * Presents one stream as a channel vector for code that expects vectors; check the count first,
 * since element access dereferences the stream even when it is null.
 */
#include "audio/dsp/CAudioStreamToStreams.h"

namespace Orvex::Audio::DSP {

CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool owned) : m_pStream(stream), m_bOwned(owned) {}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_bOwned)
        delete m_pStream;
}

int CAudioStreamToStreams::GetCount() const { return m_pStream ? 1 : 0; }

const IAudioStream& CAudioStreamToStreams::GetAt(int) const { return *m_pStream; }

IAudioStream& CAudioStreamToStreams::GetAtMutable(int) { return *m_pStream; }

} // namespace Orvex::Audio::DSP
