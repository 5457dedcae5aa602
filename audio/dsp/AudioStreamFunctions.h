#pragma once

#include "audio/dsp/IAudioStream.h"
#include "core/IVector.h"

/// Copy, crossfade and clear over streams and channel vectors. [audio-thread] None of them
/// allocates or locks; each stream is read and written with its own stride.
namespace Orvex::Audio::DSP {

typedef Containers::IConstVector<IAudioStream> IConstAudioStreams;
typedef Containers::IVector<IAudioStream> IAudioStreams;

/// Copies `sampleCount` samples. Does nothing when the target cannot be written, when the
/// count is not positive, or when both are the same storage (same data and stride). A source
/// without data reads as silence, so the target is cleared.
void CopyStream(const IAudioStream& source, IAudioStream& target, int sampleCount);

/// CopyStream for every channel both vectors have; further target channels are left alone.
void CopyStreams(const IConstAudioStreams& source, IAudioStreams& target, int sampleCount);

/// Writes out = dry + position * (wet - dry) over the channels all three vectors have,
/// stepping the position by `step` after every sample and clamping it to [0, 1]. Every channel
/// starts from the given position; the position reached is stored back (unchanged without
/// channels). Returns true while the fade is under way: the position is neither 0 nor 1.
bool CrossfadeStreams(const IConstAudioStreams& dry, const IConstAudioStreams& wet, IAudioStreams& out, int sampleCount,
                      float& position, float step);

/// Writes 0 into the first GetLength samples of every writable channel.
void ClearStreams(IAudioStreams& streams);

} // namespace Orvex::Audio::DSP
