/*
 * Pins down the sample streams, the vectors that group them into channels, and the functions that
 * copy, crossfade and clear them. A stream combines a buffer with a size and a stride, and the
 * functions reach the samples through these, so the tests vary stride, ownership, missing data and
 * channel counts. The arrays are small enough for each expected value to be worked out by hand.
 */
#include <vector>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "audio/dsp/AudioStreamFunctions.h"
#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreamToStreams.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/CDynamicAudioStream.h"
#include "audio/dsp/CEmptyStreams.h"

using namespace Orvex::Audio::DSP;

using DspTest::CChannels;

TEST(CAudioStream, LengthIsTheSizeDividedByTheStrideOrTheSizeForStrideZero)
{
    // The size counts floats and not samples: 8 floats at stride 2 make 4 samples, and sample 1
    // lies at index 2, where the value is 3.
    float buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CAudioStream strided(buffer, 8, 2);
    EXPECT_EQ(4, strided.GetLength());
    EXPECT_EQ(2, strided.GetStride());
    EXPECT_EQ(3.0f, strided.GetData()[1 * 2]);

    // Stride 0 cannot be divided by, so the size itself is taken as the length.
    CAudioStream same(buffer, 8, 0);
    EXPECT_EQ(8, same.GetLength());
    EXPECT_EQ(same.GetData(), same.GetDataMutable());

    // The last argument moves the start of the stream: offset 4 makes the fifth float the first
    // sample.
    CAudioStream offset(buffer, 4, 1, false, 4);
    EXPECT_EQ(5.0f, offset.GetData()[0]);

    CAudioStream empty;
    EXPECT_EQ(nullptr, empty.GetData());
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_EQ(1, empty.GetStride());
}

TEST(CAudioStream, AnOwnedBufferIsFreedWhenReplacedAndOnDestruction)
{
    // ASan reports a leak or a double free if ownership goes wrong.
    CAudioStream stream(new float[4], 4, 1, true);
    stream.SetBuffer(new float[2], 2, 1, true);
    float local = 0.0f;
    // Here the second heap buffer has to be freed. The new one lives on the stack, so false keeps
    // the stream from deleting it later.
    stream.SetBuffer(&local, 1, 0, false);
    EXPECT_EQ(&local, stream.GetData());
}

// Length and capacity are separate: lengths 6, 2 and 7 go with capacities 6, 6 and 7.
TEST(CDynamicAudioStream, GrowsOnlyAndKeepsTheSamplesThatFit)
{
    CDynamicAudioStream stream;
    EXPECT_EQ(0, stream.GetLength());
    EXPECT_EQ(1, stream.GetStride());
    stream.Resize(4, false);
    for (int i = 0; i < 4; ++i)
        stream.GetDataMutable()[i] = float(i + 1);
    stream.Resize(6, false);
    EXPECT_EQ(6, stream.GetCapacity());
    EXPECT_EQ(4.0f, stream.GetData()[3]);
    // Kept to show that shrinking to 2 stays in the same buffer and does not allocate a new one.
    const float* buffer = stream.GetData();
    stream.Resize(2, false);
    EXPECT_EQ(2, stream.GetLength());
    EXPECT_EQ(6, stream.GetCapacity());
    EXPECT_EQ(buffer, stream.GetData());
    stream.Resize(7, false);
    EXPECT_EQ(7, stream.GetCapacity());

    CDynamicAudioStream copy;
    copy = stream;
    EXPECT_EQ(7, copy.GetLength());
    // Index 1 was still within the length of 2 when the stream grew to 7, so its value had to
    // survive; the later samples are not checked.
    EXPECT_EQ(2.0f, copy.GetData()[1]);

    // With true as the second argument the capacity may fall as well, and size 0 gives up the
    // buffer.
    stream.Resize(0, true);
    EXPECT_EQ(0, stream.GetCapacity());
    EXPECT_EQ(nullptr, stream.GetData());
}

TEST(ChannelVectors, CountAndReachTheirStreams)
{
    CEmptyStreams empty(2, 64);
    ASSERT_EQ(2, empty.GetCount());
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(64, empty.GetAt(c).GetLength());
        // Samples are addressed by index times stride, so the last of the 64 must read as zero
        // whatever stride the stream uses.
        EXPECT_EQ(0.0f, empty.GetAt(c).GetData()[63 * empty.GetAt(c).GetStride()]);
        // A null mutable pointer marks the channel as read-only; the copy and clear tests below
        // use such streams as targets.
        EXPECT_EQ(nullptr, empty.GetAtMutable(c).GetDataMutable());
    }

    CAudioStreamToStreams none(nullptr);
    EXPECT_EQ(0, none.GetCount());
    CDynamicAudioStream one;
    CAudioStreamToStreams single(&one);
    EXPECT_EQ(1, single.GetCount());
    // The count is 1, yet index 5 returns that same stream and does not reach out of range.
    EXPECT_EQ(&one, &single.GetAt(5));
    CAudioStreamToStreams owning(new CDynamicAudioStream, true);
    EXPECT_EQ(1, owning.GetCount());

    // Without an array the stated count of 3 is dropped, so a loop up to GetCount() touches
    // nothing.
    CAudioStreams noArray(3, nullptr, false);
    EXPECT_EQ(0, noArray.GetCount());
}

TEST(CopyStream, CopiesWithStridesAndSkipsWhatItCannotWrite)
{
    float source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    float target[4] = {9, 9, 9, 9};
    CAudioStream in(source, 8, 2);
    CAudioStream out(target, 4);
    // Stride 2 picks indices 0, 2, 4 and 6 of the source, and the target takes them side by side.
    CopyStream(in, out, 4);
    EXPECT_EQ((std::vector<float>{1, 3, 5, 7}), std::vector<float>(target, target + 4));

    // Onto itself: nothing to do (and nothing read out of place).
    CopyStream(out, out, 4);
    EXPECT_EQ(7.0f, target[3]);

    // A source without data clears the target.
    CAudioStream noData;
    CopyStream(noData, out, 4);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), std::vector<float>(target, target + 4));

    // Not writable or no samples: untouched.
    target[0] = 5;
    CEmptyStream silent(4);
    CopyStream(out, silent, 4);
    // If either a zero or a negative count copied anything, target[0] would go back from 5 to 1.
    CopyStream(in, out, 0);
    CopyStream(in, out, -3);
    EXPECT_EQ(5.0f, target[0]);
}

// Extra channels on the target side keep their content: two source channels leave the third of
// three at 5.
TEST(CopyStreams, CopiesOnlyTheChannelsBothSidesHave)
{
    CChannels source(2, 4, 1.0f);
    CChannels target(1, 4, 0.0f);
    CopyStreams(source.vector, target.vector, 4);
    EXPECT_EQ(std::vector<float>(4, 1.0f), target.samples[0]);

    CChannels wide(3, 4, 5.0f);
    CopyStreams(source.vector, wide.vector, 4);
    EXPECT_EQ(std::vector<float>(4, 1.0f), wide.samples[1]);
    EXPECT_EQ(std::vector<float>(4, 5.0f), wide.samples[2]);
}

TEST(CrossfadeStreams, RampsEveryChannelAndReportsWhetherTheFadeGoesOn)
{
    // Dry is all 0 and wet all 1, so each output sample equals the mix position used for it.
    // Sample n uses position + n * step, held between 0 and 1. From 0 by 0.125, six samples use 0
    // to 0.625, and 0.75 is left for the next block.
    struct Case
    {
        const char* name;
        float position;
        float step;
        int channels;
        std::vector<float> expected;
        float reached;
        // True while neither end has been reached, so a step of 0 at position 0.5 still counts as
        // fading.
        bool fading;
    };
    const Case cases[] = {
        {"down to the dry end", 1.0f, -0.25f, 2, {1, 0.75f, 0.5f, 0.25f, 0, 0}, 0.0f, false},
        {"up to the wet end", 0.0f, 0.5f, 1, {0, 0.5f, 1, 1, 1, 1}, 1.0f, false},
        {"a still mix", 0.5f, 0.0f, 2, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, true},
        {"half way", 0.0f, 0.125f, 1, {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f}, 0.75f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CChannels dry(c.channels, 6, 0.0f);
        CChannels wet(c.channels, 6, 1.0f);
        CChannels out(c.channels, 6, -1.0f);
        // The call advances the position, so it needs a copy of the constant case. All channels
        // share one ramp: two channels must not move it twice.
        float position = c.position;
        EXPECT_EQ(c.fading, CrossfadeStreams(dry.vector, wet.vector, out.vector, 6, position, c.step));
        EXPECT_EQ(c.reached, position);
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(c.expected, out.samples[ch]);
    }
}

TEST(CrossfadeStreams, WritesOnlyTheSmallestChannelCountAndKeepsThePositionWithoutChannels)
{
    CChannels dry(2, 4, 0.0f);
    CChannels wet(1, 4, 1.0f);
    CChannels out(2, 4, -1.0f);
    float position = 1.0f;
    CrossfadeStreams(dry.vector, wet.vector, out.vector, 4, position, -0.25f);
    EXPECT_EQ((std::vector<float>{1, 0.75f, 0.5f, 0.25f}), out.samples[0]);
    EXPECT_EQ(std::vector<float>(4, -1.0f), out.samples[1]);

    CAudioStreams none(0, nullptr, false);
    // With no channel to write, the position must stay where it is and the fade is reported as
    // unfinished.
    position = 0.5f;
    EXPECT_TRUE(CrossfadeStreams(none, wet.vector, out.vector, 4, position, 0.25f));
    EXPECT_EQ(0.5f, position);
}

TEST(CrossfadeStreams, ReadsADrySampleBeforeWritingTheSameBuffer)
{
    // Dry input and output share a buffer. Halfway between 2 and 0 is 1, which comes out only if
    // each dry sample is read before it is overwritten.
    CChannels io(1, 4, 2.0f);
    CChannels wet(1, 4, 0.0f);
    float position = 0.5f;
    CrossfadeStreams(io.vector, wet.vector, io.vector, 4, position, 0.0f);
    EXPECT_EQ(std::vector<float>(4, 1.0f), io.samples[0]);
}

TEST(ClearStreams, ZeroesWritableChannelsWithTheirStride)
{
    float interleaved[6] = {1, 2, 3, 4, 5, 6};
    CAudioStream streams[2];
    // Two interleaved channels: the first covers indices 0, 2 and 4. The second starts at 1 with
    // size 5, so its length is 5 / 2 = 2 and it covers 1 and 3. Index 5 belongs to neither and
    // keeps its 6.
    streams[0].SetBuffer(interleaved, 6, 2);
    streams[1].SetBuffer(interleaved + 1, 5, 2);
    CAudioStreams vector(2, streams, false);
    ClearStreams(vector);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 0, 6}), std::vector<float>(interleaved, interleaved + 6));

    CEmptyStreams silent(2, 8);
    // These channels have no writable data, so the call must return without writing through their
    // null pointers.
    ClearStreams(silent);
}
