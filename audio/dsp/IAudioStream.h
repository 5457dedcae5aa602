#pragma once

namespace Orvex::Audio::DSP {

/// One channel of float samples: sample n lies at GetData()[n * GetStride()]. A stride of 0
/// means every sample is the same storage place (a silent or a discarding channel).
class IAudioStream
{
public:
    /// Read-only samples; may be null for a stream without a buffer (read as silence).
    virtual const float* GetData() const = 0;
    /// Writable samples; null when the stream cannot be written.
    virtual float* GetDataMutable() = 0;
    /// Number of samples.
    virtual int GetLength() const = 0;
    /// Distance between two consecutive samples, in floats.
    virtual int GetStride() const = 0;

    // Virtual so that a vector that owns its stream (CAudioStreamToStreams) can delete it.
    virtual ~IAudioStream() = default;
};

} // namespace Orvex::Audio::DSP
