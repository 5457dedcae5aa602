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

} // namespace Orvex::Audio::DSP
