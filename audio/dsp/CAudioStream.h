#pragma once

#include "audio/dsp/IAudioStream.h"

namespace Orvex::Audio::DSP {

/// A view on a float buffer: data + offset, `size` floats, read with a stride. The host
/// adapter points one per channel at the host's buffers for every block.
class CAudioStream final : public IAudioStream
{
public:
    /// No buffer, offset 0, size 0, stride 1, not owned.
    CAudioStream();
    /// `data` is owned (freed with delete[]) when `owned` is set.
    CAudioStream(float* data, int size, int stride = 1, bool owned = false, int offset = 0);
    CAudioStream(const CAudioStream&) = delete;
    CAudioStream& operator=(const CAudioStream&) = delete;
    ~CAudioStream() override;

    /// [audio-thread] Re-points the view; frees the previous buffer first when it was owned.
    void SetBuffer(float* data, int size, int stride = 1, bool owned = false, int offset = 0)
    {
        if (m_bOwned && data != m_pData)
            Release();
        m_pData = data;
        m_nOffset = offset;
        m_nSize = size;
        m_nStride = stride;
        m_bOwned = owned;
    }

    /// [audio-thread] SetBuffer of a view that owns no buffer and takes none: nothing to free.
    void Rebind(float* data, int size, int stride)
    {
        m_pData = data;
        m_nOffset = 0;
        m_nSize = size;
        m_nStride = stride;
    }

    const float* GetData() const override { return m_pData ? m_pData + m_nOffset : nullptr; }
    float* GetDataMutable() override { return m_pData ? m_pData + m_nOffset : nullptr; }
    /// size / stride, or size when the stride is 0.
    int GetLength() const override { return m_nStride != 0 ? m_nSize / m_nStride : m_nSize; }
    int GetStride() const override { return m_nStride; }

private:
    void Release();

    float* m_pData;
    int m_nOffset;
    int m_nSize;
    int m_nStride;
    bool m_bOwned;
};

} // namespace Orvex::Audio::DSP
