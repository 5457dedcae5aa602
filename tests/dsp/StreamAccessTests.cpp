/*
 * Stream access helpers are compared with what the stream and vector interfaces themselves report,
 * for the framework's own types as well as for foreign implementations. The foreign classes here
 * are thin views over memory and streams that the tests keep alive. The first test looks up
 * streams at valid and invalid indices and compares pointers and strides; the second runs a gain
 * through host and foreign streams and expects identical output, and no writes at all where an
 * output is read-only.
 */
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/StreamAccess.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
namespace StreamAccess = Orvex::Audio::DSP::StreamAccess;
using Orvex::Containers::IVector;

namespace {

/// A stream of a plug-in's own: read-only (no mutable data) or writable, with any stride.
class CForeignStream final : public IAudioStream
{
public:
    // The length counts samples of the channel, not floats, so the data must reach (length - 1) *
    // stride + 1 floats.
    CForeignStream(float* data, int length, int stride, bool writable)
        : m_pData(data), m_nLength(length), m_nStride(stride), m_bWritable(writable)
    {
    }
    const float* GetData() const override { return m_pData; }
    // Null is how a read-only stream refuses writing, so a caller has to test the pointer before
    // using it.
    float* GetDataMutable() override { return m_bWritable ? m_pData : nullptr; }
    int GetLength() const override { return m_nLength; }
    int GetStride() const override { return m_nStride; }

private:
    float* m_pData;
    int m_nLength;
    int m_nStride;
    bool m_bWritable;
};

/// A channel vector of a plug-in's own over streams it does not own.
class CForeignStreams final : public IVector<IAudioStream>
{
public:
    // Only the pointers are kept, so the streams must outlive this vector.
    explicit CForeignStreams(std::vector<IAudioStream*> streams) : m_Streams(std::move(streams)) {}
    int GetCount() const override { return int(m_Streams.size()); }
    // The index is not checked; callers have to stay within GetCount().
    const IAudioStream& GetAt(int index) const override { return *m_Streams[index]; }
    IAudioStream& GetAtMutable(int index) override { return *m_Streams[index]; }

private:
    std::vector<IAudioStream*> m_Streams;
};

/// The framework's own-streams vector, derived to show fewer streams than it holds: not its
/// exact type, so it must be read through what it says.
class CShortOwnStreams final : public StreamAccess::COwnStreams
{
public:
    CShortOwnStreams() : StreamAccess::COwnStreams(2) {}
    // The base holds two streams, so a shortcut that treated this object as its base would still
    // find one at index 1, where the test expects null.
    int GetCount() const override { return 1; }
};

} // namespace

TEST(StreamAccess, EveryKindOfVectorAndStreamIsReadAsItsInterfacesSay)
{
    std::vector<float> a(12, 0.5f), b(12, -0.5f);
    CAudioStream hostA(a.data(), 12, 1);
    CAudioStreams noArray(2, nullptr, false); // counts no stream at all
    CDynamicAudioStream own;
    own.Resize(12, false);
    // Four samples at stride 3 lie within the 12 floats of the buffer.
    CForeignStream readOnly(a.data(), 4, 3, false);
    CForeignStream writable(b.data(), 12, 1, true);

    struct SCase
    {
        const char* name;
        // A function returning a reference lets one table hold vectors of unrelated types without
        // copying them.
        std::function<IVector<IAudioStream>&()> vector;
    };
    CAudioStream views[2];
    views[0].SetBuffer(a.data(), 12, 1);
    views[1].SetBuffer(b.data(), 12, 3);
    CAudioStreams channels(2, views, false);
    CAudioStreamToStreams oneHost(&hostA);
    CAudioStreamToStreams oneOwn(&own);
    CAudioStreamToStreams none(nullptr);
    StreamAccess::COwnStreams ownPair(2);
    CShortOwnStreams shortOwn;
    CForeignStreams foreign({&readOnly, &writable});
    // The lambdas spell out their return type, because a deduced one would drop the reference and
    // try to return a copy.
    const SCase cases[] = {
        {"the host adapter's channels", [&]() -> IVector<IAudioStream>& { return channels; }},
        {"channels without an array", [&]() -> IVector<IAudioStream>& { return noArray; }},
        {"a one-stream view of a host channel", [&]() -> IVector<IAudioStream>& { return oneHost; }},
        {"a one-stream view of an own stream", [&]() -> IVector<IAudioStream>& { return oneOwn; }},
        {"a one-stream view of nothing", [&]() -> IVector<IAudioStream>& { return none; }},
        {"own streams", [&]() -> IVector<IAudioStream>& { return ownPair; }},
        {"own streams derived to show fewer", [&]() -> IVector<IAudioStream>& { return shortOwn; }},
        {"a plug-in's own vector and streams", [&]() -> IVector<IAudioStream>& { return foreign; }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        IVector<IAudioStream>& vector = c.vector();
        // Reading through the const interface picks the other overload of StreamAt, so both are
        // checked.
        const Orvex::Containers::IConstVector<IAudioStream>& constVector = vector;
        const int count = vector.GetCount();
        // Starts one below the first index and ends one past the last: a vector of two is asked
        // for -1, 0, 1 and 2, an empty one for -1 and 0.
        for (int index = -1; index <= count; ++index)
        {
            SCOPED_TRACE(index);
            const bool present = index >= 0 && index < count;
            IAudioStream* stream = StreamAccess::StreamAt(vector, index);
            const IAudioStream* constStream = StreamAccess::StreamAt(constVector, index);
            // The vector is asked for a stream only when the index is valid. ASSERT ends the test
            // on a mismatch, so a wrong null is not dereferenced below.
            ASSERT_EQ(present ? &vector.GetAtMutable(index) : nullptr, stream);
            ASSERT_EQ(present ? &constVector.GetAt(index) : nullptr, constStream);
            if (!present)
                continue;
            const StreamAccess::TSamples<const float> read = StreamAccess::ReadSamples(*constStream);
            const StreamAccess::TSamples<float> written = StreamAccess::WriteSamples(*stream);
            EXPECT_EQ(constStream->GetData(), read.data);
            EXPECT_EQ(constStream->GetStride(), read.stride);
            // For the read-only foreign stream both sides must be null, although its data can
            // still be read.
            EXPECT_EQ(stream->GetDataMutable(), written.data);
            EXPECT_EQ(stream->GetStride(), written.stride);
        }
    }
}

TEST(StreamAccess, AGainThroughAPluginsOwnVectorsWritesWhatItWritesThroughTheHostsChannels)
{
    const int n = 40;
    for (int stride : {1, 2})
        for (bool ramp : {false, true})
        {
            SCOPED_TRACE(std::to_string(stride) + (ramp ? " ramp" : " steady"));
            // Stride 2 needs 80 floats for 40 samples; the floats in between belong to no sample
            // of the block.
            std::vector<float> input(size_t(n * stride));
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = 0.01f * float(i) - 0.3f;
            CDynamicParamsVariations variations = OneParam({-6.0f, 0.25f});
            // The steady case keeps only the start of -6 dB. The ramp adds 0.25 dB a sample,
            // reaching -6 + 39 * 0.25 = 3.75 dB at the last one.
            variations.Resize(ramp ? 2 : 1);

            // Each run gets a new filter, so no gain state carries over from one output to the
            // next.
            auto Ready = [] {
                auto gain = std::make_unique<CGain>();
                bool reset = true;
                gain->SetSampleRate(48000, &reset);
                return gain;
            };
            // The fill value 7 marks floats that were not written, which includes the gaps at
            // stride 2.
            std::vector<float> hostOut(input.size(), 7.0f), foreignOut(input.size(), 7.0f);
            CAudioStream hostIn(input.data(), int(input.size()), stride), hostOutStream(hostOut.data(), int(input.size()), stride);
            CAudioStreams hostIns(1, &hostIn, false), hostOuts(1, &hostOutStream, false);
            Ready()->Process(CProcessBlock{&hostIns, &hostOuts, n, &variations, nullptr});

            CForeignStream foreignIn(input.data(), n, stride, false);
            CForeignStream foreignOutStream(foreignOut.data(), n, stride, true);
            CForeignStreams foreignIns({&foreignIn}), foreignOuts({&foreignOutStream});
            Ready()->Process(CProcessBlock{&foreignIns, &foreignOuts, n, &variations, nullptr});
            // The whole buffers are compared byte by byte, so a stray write into a gap on one side
            // counts as a difference.
            EXPECT_EQ(0, std::memcmp(hostOut.data(), foreignOut.data(), hostOut.size() * sizeof(float)));

            // A stream that cannot be written gets nothing.
            std::vector<float> untouched(input.size(), 7.0f);
            CForeignStream readOnlyOut(untouched.data(), n, stride, false);
            CForeignStreams readOnlyOuts({&readOnlyOut});
            Ready()->Process(CProcessBlock{&foreignIns, &readOnlyOuts, n, &variations, nullptr});
            EXPECT_EQ(std::vector<float>(input.size(), 7.0f), untouched);
        }
}
