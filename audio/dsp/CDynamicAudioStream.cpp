#include "audio/dsp/CDynamicAudioStream.h"

namespace Orvex::Audio::DSP {

CDynamicAudioStream::CDynamicAudioStream() = default;

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& source) : m_Samples(source.m_Samples) {}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& source)
{
    m_Samples = source.m_Samples;
    return *this;
}

CDynamicAudioStream::~CDynamicAudioStream() = default;

void CDynamicAudioStream::Resize(int length, bool allowShrink) { m_Samples.Resize(length, allowShrink); }

int CDynamicAudioStream::GetCapacity() const { return m_Samples.GetCapacity(); }

const float* CDynamicAudioStream::GetData() const { return m_Samples.GetData(); }

float* CDynamicAudioStream::GetDataMutable() { return m_Samples.GetData(); }

int CDynamicAudioStream::GetLength() const { return m_Samples.GetCount(); }

int CDynamicAudioStream::GetStride() const { return 1; }

} // namespace Orvex::Audio::DSP
