/*
 * Moves samples between strided streams: copy, crossfade and clear. The functions for several
 * channels pair them by index and stop at the smallest count, so unequal vectors are accepted. A
 * missing source pointer counts as silence and a missing target pointer is passed over, which lets
 * callers hand in partly connected buffers. Nothing is kept between calls; the fade's progress
 * lives in the caller's position variable.
 */
#include "audio/dsp/AudioStreamFunctions.h"

namespace Orvex::Audio::DSP {

namespace {

int Min(int a, int b) { return a < b ? a : b; }

} // namespace

void CopyStream(const IAudioStream& source, IAudioStream& target, int sampleCount)
{
    float* out = target.GetDataMutable();
    if (!out || sampleCount <= 0)
        return;
    const float* in = source.GetData();
    const int inStride = source.GetStride();
    const int outStride = target.GetStride();
    // Equal data with different strides is still copied, because the samples then sit at different
    // places.
    if (in == out && inStride == outStride)
        return;
    if (!in)
    {
        for (int n = 0; n < sampleCount; ++n)
            out[n * outStride] = 0.0f;
        return;
    }
    for (int n = 0; n < sampleCount; ++n)
        out[n * outStride] = in[n * inStride];
}

void CopyStreams(const IConstAudioStreams& source, IAudioStreams& target, int sampleCount)
{
    const int channels = Min(source.GetCount(), target.GetCount());
    for (int i = 0; i < channels; ++i)
        CopyStream(source.GetAt(i), target.GetAtMutable(i), sampleCount);
}

bool CrossfadeStreams(const IConstAudioStreams& dry, const IConstAudioStreams& wet, IAudioStreams& out, int sampleCount,
                      float& position, float step)
{
    const int channels = Min(Min(dry.GetCount(), wet.GetCount()), out.GetCount());
    float reached = position;
    for (int i = 0; i < channels; ++i)
    {
        const IAudioStream& dryStream = dry.GetAt(i);
        const IAudioStream& wetStream = wet.GetAt(i);
        IAudioStream& outStream = out.GetAtMutable(i);
        // Streams without data read as silence; a stride of 0 keeps a null pointer in place.
        static const float zero = 0.0f;
        const float* d = dryStream.GetData();
        const float* w = wetStream.GetData();
        const int dStride = d ? dryStream.GetStride() : 0;
        const int wStride = w ? wetStream.GetStride() : 0;
        if (!d)
            d = &zero;
        if (!w)
            w = &zero;
        float* o = outStream.GetDataMutable();
        const int oStride = outStream.GetStride();
        // Each channel restarts from the caller's position, so all channels fade in step; position
        // itself must stay unchanged until the loop over channels ends.
        float p = position;
        for (int j = 0; j < sampleCount; ++j)
        {
            // Hosts may pass one buffer as dry input and output: read before writing.
            const float drySample = d[j * dStride];
            const float wetSample = w[j * wStride];
            if (o)
                o[j * oStride] = drySample + p * (wetSample - drySample);
            // Advances even when the channel has no output, so the position reached does not
            // depend on it. From 0.5 with step 0.25, three samples use 0.5, 0.75 and 1.0, and the
            // next value 1.25 is clamped to 1.
            p = p + step;
            if (p > 1.0f)
                p = 1.0f;
            if (p < 0.0f)
                p = 0.0f;
        }
        reached = p;
    }
    position = reached;
    // Exact comparison works because clamping assigns precisely 0 or 1.
    return position != 0.0f && position != 1.0f;
}

void ClearStreams(IAudioStreams& streams)
{
    const int channels = streams.GetCount();
    for (int i = 0; i < channels; ++i)
    {
        IAudioStream& stream = streams.GetAtMutable(i);
        float* out = stream.GetDataMutable();
        if (!out)
            continue;
        // The length already counts strided samples: 512 floats at stride 2 give 256 writes, the
        // last at index 510.
        const int length = stream.GetLength();
        const int stride = stream.GetStride();
        for (int n = 0; n < length; ++n)
            out[n * stride] = 0.0f;
    }
}

} // namespace Orvex::Audio::DSP
