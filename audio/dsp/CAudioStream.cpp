/*
 * Builds and tears down a view on a float buffer, deleting the buffer only when owned.
 */
#include "audio/dsp/CAudioStream.h"

namespace Orvex::Audio::DSP {

CAudioStream::CAudioStream() : m_pData(nullptr), m_nOffset(0), m_nSize(0), m_nStride(1), m_bOwned(false) {}

CAudioStream::CAudioStream(float* data, int size, int stride, bool owned, int offset)
    : m_pData(data), m_nOffset(offset), m_nSize(size), m_nStride(stride), m_bOwned(owned)
{
}

CAudioStream::~CAudioStream() { Release(); }

// Resets pointer and flag, so calling it twice frees nothing twice.
void CAudioStream::Release()
{
    if (m_bOwned)
        delete[] m_pData;
    m_pData = nullptr;
    m_bOwned = false;
}

} // namespace Orvex::Audio::DSP
