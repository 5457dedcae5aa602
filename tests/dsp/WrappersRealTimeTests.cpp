/*
 * Runs a gain filter, alone and inside stereo wrappers, while a CRealTimeProbe is alive, then
 * checks the allocations and, in the first test, the locks it counted. Buffers, value sets and
 * sample rates are prepared before the probe's scope opens. The counts are copied to locals before
 * that scope ends and the expectations come after it, so the test framework's own work is not
 * counted. The later tests use ramps to reach the mid/side wrapper's own streams and check when
 * these must grow, given the maximum block size.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "host/probe/CRealTimeProbe.h"
#include "audio/dsp/CFilterBypassManager.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "audio/dsp/TMidSideFromStereoFilter.h"
#include "audio/dsp/TStereoFromMonoFilter.h"
#include "math/IFunction.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::Host::CRealTimeProbe;

namespace {

struct CPath
{
    const char* name;
    std::unique_ptr<IFilter> filter;
};

std::vector<CPath> FourPaths()
{
    // Filled with push_back because the elements of an initializer list can only be copied, which
    // the unique_ptr in CPath forbids.
    std::vector<CPath> paths;
    paths.push_back({"mono", std::make_unique<CGain>()});
    paths.push_back({"linked", std::make_unique<TStereoFromMonoFilter<CGain>>()});
    paths.push_back({"dual", std::make_unique<TFullStereoFromMonoFilter<CGain>>()});
    paths.push_back({"mid/side", std::make_unique<TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>>>()});
    return paths;
}

} // namespace

TEST(RealTime, TheFourSignalPathsProcessRampsSteadyBlocksAndSilenceWithoutAllocatingOrLocking)
{
    const int maxSamples = 512;
    for (CPath& path : FourPaths())
    {
        SCOPED_TRACE(path.name);
        IFilter& filter = *path.filter;
        const int channels = filter.GetProcessInfo().GetInputsInfo().GetCount();
        const int params = filter.GetInputParamsInfo().GetCount();
        CChannels in(channels, maxSamples, 0.5f);
        CChannels out(channels, maxSamples);
        // Built with three value sets, the most the loop asks for, so the Resize under the probe
        // stays within 0 to 3 sets.
        CDynamicParamsVariations variations(3, params);
        CFilterBypassManager manager;
        // Main thread: everything is sized here.
        bool reset = true;
        filter.SetSampleRate(48000, &reset);
        manager.SetSampleRate(48000);
        manager.SetFadeTime(10.0f);
        manager.SetMaxBlockSize(filter, maxSamples);

        // The full length comes first and last, with a single sample and a length that is no power
        // of two in between. No entry may exceed maxSamples, the length of the sample vectors.
        const int sizes[] = {512, 32, 64, 1, 300, 512};
        long allocations = 0;
        long locks = 0;
        float reached = 0.0f;
        {
            CRealTimeProbe probe;
            // Over eight rounds each of the six sizes meets each count of value sets, 0 to 3,
            // twice: size 0 gets 0 sets in rounds 0 and 4, size 1 gets them in rounds 3 and 7.
            for (int round = 0; round < 8; ++round)
            {
                for (int i = 0; i < 6; ++i)
                {
                    const int n = sizes[i];
                    for (int c = 0; c < channels; ++c)
                    {
                        // The streams are pointed at the same vectors with the length of this
                        // block, so a change of block size needs no new memory.
                        in.streams[c].SetBuffer(in.samples[c].data(), n);
                        out.streams[c].SetBuffer(out.samples[c].data(), n);
                    }
                    // 0 to 3 value sets: steady blocks, jumps, ramps and curved ramps.
                    const int sets = (round + i) % 4;
                    variations.Resize(sets);
                    // Set 0 holds the starting values, -6 for parameter 0, -5 for parameter 1 and
                    // so on. The later sets are divided by n, so that n times the value of set 1
                    // is 0.01 for a block of 1 sample as well as for one of 512.
                    for (int j = 0; j < sets; ++j)
                        for (int p = 0; p < params; ++p)
                            variations.GetAtMutable(j).SetValueAt(p, j == 0 ? -6.0f + p : 0.01f / (j * n));
                    const CProcessBlock block = Block(&in, &out, n, &variations);
                    // Rounds 1, 4 and 7 are bypassed, so the manager meets changes in both
                    // directions while the probe counts.
                    manager.SetBypass(round % 3 == 1);
                    manager.Process(filter, block);
                    filter.Process(block);
                    filter.ProcessSilence(block);
                    manager.ProcessSilentInput(filter, block);
                    filter.RefreshOutputs();
                    // The sum gives the curve evaluation a visible result. If a path offered no
                    // curves it would stay 0 and the last expectation would fail, so the loop
                    // cannot pass by doing nothing.
                    for (int k = 0; k < filter.GetOutputCurves().GetCount(); ++k)
                        reached += filter.GetOutputCurves().GetValueAt(k).Evaluate(1000.0f);
                    for (int k = 0; k < filter.GetOutputCurvesDirty().GetCount(); ++k)
                        filter.GetOutputCurvesDirty().GetAtMutable(k).ClearDirty();
                }
            }
            allocations = probe.Allocations();
            // Try-locks count as well, so a lock that never waits still fails the test.
            locks = probe.BlockingCalls() + probe.TryLocks();
        }
        EXPECT_EQ(0, allocations);
        EXPECT_EQ(0, locks);
        EXPECT_GT(reached, 0.0f);
    }
}

namespace {

/// A block that ramps the center, which the mid/side wrapper runs through its own streams.
CDynamicParamsVariations CenterRamp()
{
    // Parameter 0 alone has a non-zero value in the second set; the other two stand still during
    // the block.
    CDynamicParamsVariations ramp(2, 3);
    const float start[] = {30.0f, -6.0f, 3.0f};
    for (int p = 0; p < 3; ++p)
    {
        ramp.GetAtMutable(0).SetValueAt(p, start[p]);
        ramp.GetAtMutable(1).SetValueAt(p, p == 0 ? 0.001f : 0.0f);
    }
    return ramp;
}

} // namespace

TEST(RealTime, TheMidSideStreamsAreSizedWithTheSampleRateAndForALargerMaximum)
{
    const CDynamicParamsVariations ramp = CenterRamp();
    TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>> filter;
    bool reset = true;
    filter.SetSampleRate(44100, &reset);
    // Twice the 8192 samples that the wrapper prepares for when no maximum is given.
    const int large = 16384;
    CChannels in(2, large, 0.5f);
    CChannels out(2, large);

    struct Step
    {
        int samples;
        bool allocates;
    };
    // The steps share one filter, so their order matters: 8192 fits, the first 16384 makes the
    // streams grow, the second finds them large enough, and 16 shows that a short block does not
    // make them allocate again.
    const Step steps[] = {{8192, false}, {16384, true}, {16384, false}, {16, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.samples);
        const CProcessBlock block = Block(&in, &out, step.samples, &ramp);
        long allocations = 0;
        {
            CRealTimeProbe probe;
            filter.Process(block);
            allocations = probe.Allocations();
        }
        // Compares whether anything was allocated, not how often, so the number of streams may
        // change without breaking the test.
        EXPECT_EQ(step.allocates, allocations > 0);
    }

    // With the maximum raised up front no block of that size allocates.
    TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>> sized;
    sized.SetSampleRate(44100, &reset);
    // Here the maximum follows the sample rate; the next test gives it first. Both orders must
    // leave the streams large enough.
    sized.SetMaxBlockSize(large);
    long allocations = 0;
    {
        CRealTimeProbe probe;
        sized.Process(Block(&in, &out, large, &ramp));
        allocations = probe.Allocations();
    }
    EXPECT_EQ(0, allocations);
}

TEST(RealTime, TheMidSideStreamsAreSizedForTheMaximumGivenBeforeTheSampleRate)
{
    const CDynamicParamsVariations ramp = CenterRamp();
    struct SCase
    {
        int maxBlock;
        int samples;
        bool allocates;
    };
    // Given 512 up front, the streams hold 512 samples, not the 8192 prepared otherwise.
    const SCase cases[] = {{512, 512, false}, {512, 513, true}, {0, 8192, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "maximum " << c.maxBlock << ", block " << c.samples);
        TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>> filter;
        if (c.maxBlock > 0)
            filter.SetMaxBlockSize(c.maxBlock);
        EXPECT_EQ(filter.GetMaxBlockSize(), c.maxBlock > 0 ? c.maxBlock : 8192);
        bool reset = true;
        filter.SetSampleRate(48000, &reset);
        CChannels in(2, c.samples, 0.5f);
        CChannels out(2, c.samples);
        long allocations = 0;
        {
            CRealTimeProbe probe;
            filter.Process(Block(&in, &out, c.samples, &ramp));
            allocations = probe.Allocations();
        }
        EXPECT_EQ(c.allocates, allocations > 0);
        // A clone keeps the size it was given.
        std::unique_ptr<Orvex::Audio::DSP::IFilter> clone(filter.Clone());
        // Clone returns the plain filter interface, so the cast is needed to ask for the maximum.
        // The assertion ends the test before a failed cast is dereferenced.
        auto* sized = dynamic_cast<TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>>*>(clone.get());
        ASSERT_NE(sized, nullptr);
        EXPECT_EQ(sized->GetMaxBlockSize(), filter.GetMaxBlockSize());
    }
}

// A block without value sets goes from the inputs to the outputs in one pass, without the
// mid/side streams: it allocates nothing, however long, also after ReleaseBuffers. A ramp needs
// the streams and grows them.
TEST(RealTime, ASteadyMidSideBlockUsesNoStreamsOfItsOwn)
{
    struct SCase
    {
        const char* name;
        bool released;
        int samples;
        bool ramp;
        bool allocates;
    };
    const SCase cases[] = {
        {"steady, longer than the streams are sized for", false, 16384, false, false},
        {"steady, after ReleaseBuffers", true, 64, false, false},
        {"a ramp longer than the streams are sized for", false, 16384, true, true},
        {"a ramp after ReleaseBuffers", true, 64, true, true},
    };
    const CDynamicParamsVariations ramp = CenterRamp();
    // No value sets, but still three parameters, so the block differs from the ramp in nothing but
    // its missing values.
    const CDynamicParamsVariations steady(0, 3);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>> filter;
        bool reset = true;
        filter.SetSampleRate(48000, &reset);
        // Released after the sample rate has sized the streams. The 64 samples of these cases
        // would have fitted easily, so an allocation can come from the release alone.
        if (c.released)
            filter.ReleaseBuffers();
        CChannels in(2, c.samples, 0.5f);
        CChannels out(2, c.samples);
        long allocations = 0;
        {
            CRealTimeProbe probe;
            filter.Process(Block(&in, &out, c.samples, c.ramp ? &ramp : &steady));
            allocations = probe.Allocations();
        }
        EXPECT_EQ(c.allocates, allocations > 0);
        // Looks at the very end of the second channel, which a block cut off at 8192 samples would
        // not reach.
        EXPECT_NE(0.0f, out.samples[1][c.samples - 1]) << "the block was processed";
    }
}
