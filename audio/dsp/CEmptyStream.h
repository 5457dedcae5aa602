#pragma once

#include "audio/dsp/IAudioStream.h"

namespace Orvex::Audio::DSP {

/// A silent channel of a given length: every sample reads the one stored zero (stride 0);
/// it cannot be written.
class CEmptyStream final : public virtual IAudioStream
{
public:
    explicit CEmptyStream(int length = 0) : m_fZero(0.0f), m_nLength(length) {}

    const float* GetData() const override { return &m_fZero; }
    /// Always null.
    float* GetDataMutable() override { return nullptr; }
    int GetLength() const override { return m_nLength; }
    /// Always 0.
    int GetStride() const override { return 0; }

private:
    float m_fZero;
    int m_nLength;
};

} // namespace Orvex::Audio::DSP
