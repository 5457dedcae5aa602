#pragma once

#include <type_traits>
#include <typeinfo>

#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreamToStreams.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CDynamicAudioStream.h"
#include "core/TDynamicCollection.h"

/// The streams of a block as the filters' loops read them. [audio-thread] The framework's own
/// classes (the host adapter's channels, the wrappers' one-stream views, the scratch and mid/side
/// streams) are recognised by their exact type and read without a call; any other class through
/// its interfaces, with the same results.
namespace Orvex::Audio::DSP {

namespace StreamAccess {

// Each of these is a few loads and compares, inlined into the filter's loop set-up.
#define ORVEX_STREAM_ACCESS [[gnu::always_inline]] inline

/// The framework's channel vectors over streams that own their samples.
typedef CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> COwnStreams;

/// The object as a T when that is its exact dynamic type, else null. The type records are
/// compared by address: a class whose record exists twice in a process is read through its
/// interfaces, which is slower but gives the same.
template <class T, class TBase>
ORVEX_STREAM_ACCESS T* ExactType(TBase& object)
{
    if (&typeid(object) != &typeid(T))
        return nullptr;
    // The most derived object is the T; the cast to void also crosses virtual bases.
    return static_cast<T*>(dynamic_cast<std::conditional_t<std::is_const_v<TBase>, const void*, void*>>(&object));
}

/// Stream `index` of the vector, null when the vector has none there (a negative index too).
ORVEX_STREAM_ACCESS const IAudioStream* StreamAt(const Containers::IConstVector<IAudioStream>& streams, int index)
{
    if (index < 0)
        return nullptr;
    if (const CAudioStreams* channels = ExactType<const CAudioStreams>(streams))
        return index < channels->GetCount() ? &channels->GetAt(index) : nullptr;
    if (const CAudioStreamToStreams* one = ExactType<const CAudioStreamToStreams>(streams))
        return index < one->GetCount() ? &one->GetAt(index) : nullptr;
    if (const COwnStreams* own = ExactType<const COwnStreams>(streams))
        return index < own->GetElements().GetCount() ? &own->GetElements().GetData()[index] : nullptr;
    return index < streams.GetCount() ? &streams.GetAt(index) : nullptr;
}

ORVEX_STREAM_ACCESS IAudioStream* StreamAt(Containers::IVector<IAudioStream>& streams, int index)
{
    if (index < 0)
        return nullptr;
    if (CAudioStreams* channels = ExactType<CAudioStreams>(streams))
        return index < channels->GetCount() ? &channels->GetAtMutable(index) : nullptr;
    if (CAudioStreamToStreams* one = ExactType<CAudioStreamToStreams>(streams))
        return index < one->GetCount() ? &one->GetAtMutable(index) : nullptr;
    if (COwnStreams* own = ExactType<COwnStreams>(streams))
        return index < own->GetElements().GetCount() ? &own->GetElements().GetData()[index] : nullptr;
    return index < streams.GetCount() ? &streams.GetAtMutable(index) : nullptr;
}

/// Where a stream's samples lie: sample n at data[n * stride].
template <class TSample>
struct TSamples
{
    TSample* data;
    int stride;
};

/// GetData and GetStride of the stream.
ORVEX_STREAM_ACCESS TSamples<const float> ReadSamples(const IAudioStream& stream)
{
    if (const CAudioStream* view = ExactType<const CAudioStream>(stream))
        return {view->GetData(), view->GetStride()};
    if (const CDynamicAudioStream* own = ExactType<const CDynamicAudioStream>(stream))
        return {own->GetData(), 1};
    return {stream.GetData(), stream.GetStride()};
}

/// GetDataMutable and GetStride of the stream.
ORVEX_STREAM_ACCESS TSamples<float> WriteSamples(IAudioStream& stream)
{
    if (CAudioStream* view = ExactType<CAudioStream>(stream))
        return {view->GetDataMutable(), view->GetStride()};
    if (CDynamicAudioStream* own = ExactType<CDynamicAudioStream>(stream))
        return {own->GetDataMutable(), 1};
    return {stream.GetDataMutable(), stream.GetStride()};
}

} // namespace StreamAccess

#undef ORVEX_STREAM_ACCESS

} // namespace Orvex::Audio::DSP
