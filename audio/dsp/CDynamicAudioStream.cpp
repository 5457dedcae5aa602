/*
 * Leaves construction, copying and destruction of a stream to its sample vector, the one member it
 * has.
 */
#include "audio/dsp/CDynamicAudioStream.h"

namespace Orvex::Audio::DSP {

CDynamicAudioStream::CDynamicAudioStream() = default;

// The interface base is default-constructed; only the samples are copied.
CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& source) : m_Samples(source.m_Samples) {}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& source)
{
    m_Samples = source.m_Samples;
    return *this;
}

CDynamicAudioStream::~CDynamicAudioStream() = default;

} // namespace Orvex::Audio::DSP
