/*
 * Checks how the bypass manager moves between a filter's output and the unprocessed input by a
 * crossfade. Position 1 is fully filtered and 0 is fully dry; SetBypass chooses the end to head
 * for, and each processed block moves the position by a signed step per sample. The filter is
 * still called while bypassed, with its output going elsewhere, and silent input is led through
 * the filter's own silence path. The sample rate has to be known before the fade time is set,
 * since the step depends on both.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "audio/dsp/CFilterBypassManager.h"
#include "audio/dsp/CGain.h"
#include "math/FunctionsLibrary.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;

namespace {

/// A +6 dB gain ready to process, and a manager prepared as the plug-in internals do it.
struct CBypassRig
{
    explicit CBypassRig(double rate)
    {
        bool reset = true;
        gain.SetSampleRate(rate, &reset);
        // Has to follow SetSampleRate: the flag there is true, so the call applies the filter's
        // defaults and would overwrite the 6 dB.
        gain.SetParamsValues(CParamsValues(1, &plusSix));
        manager.SetSampleRate(rate);
        manager.SetFadeTime(10.0f);
    }

    const float plusSix = 6.0f;
    CGain gain;
    CFilterBypassManager manager;
};

/// A signal whose neighbouring samples differ, so that every mix shows.
float Signal(int n) { return 0.25f + 0.001f * float(n % 97); }

// Compares the stored bits and not the values, so 0 and -0 count as different. A bypassed sample
// has to be an exact copy.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(CFilterBypassManager, TheTenMillisecondStepIsTheSinglePrecisionValue)
{
    struct Case
    {
        double rate;
        float step;
    };
    // The divisors are the rate times 10, so the steps come to about 1/480 and 1/441 of the way
    // per sample. They are compared exactly, so a change in the order of the float arithmetic
    // would show.
    const Case cases[] = {{48000, float(999.999952502551 / 480000.0)}, {44100, float(999.999952502551 / 441000.0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        CFilterBypassManager manager;
        manager.SetSampleRate(c.rate);
        manager.SetFadeTime(10.0f);
        EXPECT_EQ(c.step, manager.GetStep());
        EXPECT_EQ(1.0f, manager.GetPosition());
        EXPECT_FALSE(manager.IsFading());
    }
    EXPECT_NEAR(1.0 / 480.0, float(999.999952502551 / 480000.0), 1e-9);

    // A step of 0 stands for no fade. It results from a fade time given without a sample rate, and
    // also from a fade time of 0.
    CFilterBypassManager unset;
    unset.SetFadeTime(10.0f);
    EXPECT_EQ(0.0f, unset.GetStep());
    unset.SetSampleRate(48000);
    unset.SetFadeTime(0.0f);
    EXPECT_EQ(0.0f, unset.GetStep());
}

TEST(CFilterBypassManager, TheCrossfadeTakesExactlyTheFadeLengthAcrossBlocksThenCopiesBitForBit)
{
    struct Case
    {
        double rate;
        int blockSize;
        int fadeSamples;
    };
    // Ten milliseconds are 480 samples at 48000 Hz and 441 at 44100 Hz. Blocks of 256, 100 and 7
    // make the fade end inside a block; blocks of 480 and 441 make it end exactly on the edge.
    const Case cases[] = {{48000, 256, 480}, {48000, 100, 480}, {48000, 480, 480},
                          {48000, 7, 480},   {44100, 256, 441}, {44100, 441, 441}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, blocks of " << c.blockSize);
        CBypassRig rig(c.rate);
        const int total = 4 * 480;
        std::vector<float> input(total), output(total);
        for (int n = 0; n < total; ++n)
            input[n] = Signal(n);
        rig.manager.SetBypass(true);
        for (int start = 0; start < total; start += c.blockSize)
        {
            // The last block may be shorter: 1920 samples in blocks of 7 leave 2 over.
            const int length = std::min(c.blockSize, total - start);
            CAudioStream in(input.data() + start, length);
            CAudioStream out(output.data() + start, length);
            CAudioStreams ins(1, &in, false);
            CAudioStreams outs(1, &out, false);
            rig.manager.Process(rig.gain, CProcessBlock{&ins, &outs, length, nullptr, nullptr});
            // With blocks of 256 the fade is still on after 256 samples and over after 512,
            // because it needs 480.
            EXPECT_EQ(start + length < c.fadeSamples, rig.manager.IsFading());
        }
        // Walks back from the end for as long as input and output match bit for bit. It stops at
        // the first sample of the pure copy, which must be the one right after the fade.
        int firstDry = total;
        while (firstDry > 0 && SameBits(input[firstDry - 1], output[firstDry - 1]))
            --firstDry;
        EXPECT_EQ(c.fadeSamples, firstDry);
        EXPECT_EQ(0.0f, rig.manager.GetPosition());
        // The first sample is mixed at position 1 and so is fully filtered; the ramp does not
        // start one step in.
        EXPECT_FLOAT_EQ(input[0] * Orvex::Math::FunctionsLibrary::FromdB(6.0f), output[0]);
    }
}

TEST(CFilterBypassManager, SwitchingBackDuringAFadeReversesItWithoutAJump)
{
    CBypassRig rig(48000);
    CChannels in(1, 128, 1.0f);
    CChannels out(1, 128);
    const float wet = Orvex::Math::FunctionsLibrary::FromdB(6.0f);
    std::vector<float> all;

    // One block takes the position 128 steps towards dry. The way back needs the same 128 steps,
    // so the three blocks after the switch are enough and the last one is fully filtered.
    rig.manager.SetBypass(true);
    rig.manager.Process(rig.gain, Block(&in, &out, 128));
    all.insert(all.end(), out.samples[0].begin(), out.samples[0].end());
    EXPECT_TRUE(rig.manager.IsFading());
    rig.manager.SetBypass(false);
    for (int block = 0; block < 3; ++block)
    {
        rig.manager.Process(rig.gain, Block(&in, &out, 128));
        all.insert(all.end(), out.samples[0].begin(), out.samples[0].end());
    }
    EXPECT_FALSE(rig.manager.IsFading());
    EXPECT_EQ(1.0f, rig.manager.GetPosition());
    EXPECT_GT(rig.manager.GetStep(), 0.0f);
    for (size_t j = 1; j < all.size(); ++j)
    {
        SCOPED_TRACE(j);
        // Each sample moves the mix by one step, and filtered and dry differ by wet - 1, so their
        // product is the largest change allowed between neighbours. The extra one percent leaves
        // room for rounding.
        ASSERT_LE(std::fabs(all[j] - all[j - 1]), rig.manager.GetStep() * (wet - 1.0f) * 1.01f);
    }
    EXPECT_EQ(std::vector<float>(128, wet), out.samples[0]);
}

TEST(CFilterBypassManager, ASwitchBeforeAnySampleRateIsImmediate)
{
    CGain gain;
    CFilterBypassManager manager;
    // Without a sample rate the step is 0 and a ramp would never arrive, so the switch has to jump
    // straight to dry.
    manager.SetBypass(true);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_TRUE(manager.IsBypassed());
    CChannels in(1, 16, 0.5f);
    CChannels out(1, 16);
    manager.Process(gain, Block(&in, &out, 16));
    EXPECT_EQ(std::vector<float>(16, 0.5f), out.samples[0]);
    EXPECT_EQ(0.0f, manager.GetPosition());
}

TEST(CFilterBypassManager, WhileBypassedTheFilterStillRunsOnTheScratchStreams)
{
    // The tail of 1000 keeps the probe running on silence, which makes its calls visible in
    // audioRuns.
    CProbeFilter filter(1000);
    bool reset = false;
    filter.SetSampleRate(48000, &reset);
    CFilterBypassManager manager;
    manager.SetSampleRate(48000);
    manager.SetFadeTime(10.0f);
    manager.SetBypass(true);
    manager.SetSampleRate(48000); // ends the fade at once: bypassed, position 0
    EXPECT_FALSE(manager.IsFading());
    EXPECT_EQ(0.0f, manager.GetPosition());

    // A normal input is copied to the output; the filter's tail rang out elsewhere.
    CChannels in(2, 64, 0.5f);
    CChannels out(2, 64, -1.0f);
    manager.Process(filter, Block(&in, &out, 64));
    EXPECT_EQ(std::vector<float>(64, 0.5f), out.samples[0]);
    EXPECT_EQ(std::vector<float>(64, 0.5f), out.samples[1]);
    EXPECT_EQ(1, filter.audioRuns);
    EXPECT_NE(static_cast<const void*>(&in.vector), filter.lastAfterProcessInputs);

    // A silent input writes silence and still runs the filter's silence path.
    EXPECT_TRUE(manager.ProcessSilentInput(filter, Block(&in, &out, 64)));
    EXPECT_EQ(std::vector<float>(64, 0.0f), out.samples[0]);
    EXPECT_EQ(std::vector<float>(64, 0.0f), out.samples[1]);
    EXPECT_EQ(2, filter.audioRuns);
    // Both blocks of 64 were counted, including the one with a normal input: while bypassed, the
    // filter is fed silence even when the input has sound.
    EXPECT_EQ(128, filter.GetSilentSamples());
}

TEST(CFilterBypassManager, ActiveAndFadingSilentInputGoThroughTheFiltersSilencePath)
{
    CBypassRig rig(48000);
    CChannels in(1, 64, 0.0f);
    CChannels out(1, 64, 3.0f);
    // Active: the gain (no tail) skips the block and clears the host output itself.
    EXPECT_FALSE(rig.manager.ProcessSilentInput(rig.gain, Block(&in, &out, 64)));
    EXPECT_EQ(std::vector<float>(64, 0.0f), out.samples[0]);

    // Fading: silence crossfaded with the filter's cleared scratch output is silence, and
    // the fade advances.
    rig.manager.SetBypass(true);
    // Filled with 3 again, because the first half left zeros that would hide a missing write.
    out.samples[0].assign(64, 3.0f);
    EXPECT_FALSE(rig.manager.ProcessSilentInput(rig.gain, Block(&in, &out, 64)));
    EXPECT_EQ(std::vector<float>(64, 0.0f), out.samples[0]);
    EXPECT_TRUE(rig.manager.IsFading());
    // The 64 samples are only part of the 480 that the fade needs, so the position has left 1 but
    // the fade is not over.
    EXPECT_LT(rig.manager.GetPosition(), 1.0f);
}

TEST(CFilterBypassManager, SetSampleRateEndsAFadeAtTheRestingPositionOfTheState)
{
    CBypassRig rig(48000);
    CChannels in(1, 64, 1.0f);
    CChannels out(1, 64);
    rig.manager.SetBypass(true);
    rig.manager.Process(rig.gain, Block(&in, &out, 64));
    ASSERT_TRUE(rig.manager.IsFading());
    // Setting the same rate again is enough to end the fade. The position jumps to 0, the resting
    // place for bypassed, and the step stays negative.
    rig.manager.SetSampleRate(48000);
    EXPECT_FALSE(rig.manager.IsFading());
    EXPECT_EQ(0.0f, rig.manager.GetPosition());
    EXPECT_LT(rig.manager.GetStep(), 0.0f);

    rig.manager.SetBypass(false);
    // With bypass off the same jump goes to 1, and the step computed next is positive.
    rig.manager.SetSampleRate(44100);
    rig.manager.SetFadeTime(10.0f);
    EXPECT_EQ(1.0f, rig.manager.GetPosition());
    EXPECT_GT(rig.manager.GetStep(), 0.0f);
}
