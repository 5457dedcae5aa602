/*
 * Covers what the filter base class does around a concrete filter: the order of its hooks, the
 * count of silent samples that lets a tail ring out, and the empty outputs it offers by default. A
 * probe filter records hook names, applied values and skipped lengths, so the tests can compare
 * call sequences as well as samples. Silent blocks enter through ProcessSilence, which raises the
 * count, and ordinary ones through Process, which sets it back to zero. The preset list and the
 * object that joins the output synchronisers of two filters are tested at the end.
 */
#include <memory>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "audio/dsp/CEmptyStreams.h"
#include "audio/dsp/COutputDataSync.h"
#include "audio/dsp/COutputDataSyncMux.h"
#include "audio/dsp/CLegacyPresets.h"

using namespace DspTest;

TEST(CBaseCoreDSPFilter, SetSampleRateAppliesTheDefaultsOnlyWithTheFlagAndRefreshesTheOutputs)
{
    CProbeFilter filter(1000);
    bool reset = true;
    filter.SetSampleRate(48000, &reset);
    // The defaults come after the rate hook and before ResetState, so the state is reset with the
    // new rate and values already in place.
    EXPECT_EQ((std::vector<std::string>{"OnSampleRateChanged", "SetParamsValues", "ResetState", "PrepareOutputs",
                                        "UpdateOutputs"}),
              filter.calls);
    ASSERT_EQ(1u, filter.appliedValues.size());
    EXPECT_EQ((std::vector<float>{3.0f, -1.0f}), filter.appliedValues[0]);

    CChannels out(2, 512);
    // Raises the silence count to 512, so that its return to 0 after the next rate change can be
    // seen.
    filter.ProcessSilence(Block(nullptr, &out, 512));
    EXPECT_EQ(512, filter.GetSilentSamples());

    filter.calls.clear();
    reset = false;
    filter.SetSampleRate(44100, &reset);
    EXPECT_EQ((std::vector<std::string>{"OnSampleRateChanged", "ResetState", "PrepareOutputs", "UpdateOutputs"}),
              filter.calls);
    EXPECT_EQ(0, filter.GetSilentSamples());

    // The hook may ask for the defaults; a null flag applies none.
    filter.calls.clear();
    // From here on the probe's rate hook asks for the defaults, so they are applied although the
    // caller's flag is false.
    filter.resetOnRateChange = true;
    filter.SetSampleRate(44100, &reset);
    EXPECT_EQ(2u, filter.appliedValues.size());
    // The hook still asks, but without a flag there is nowhere to put the request, so the number
    // of applied sets stays at 2.
    filter.SetSampleRate(44100, nullptr);
    EXPECT_EQ(2u, filter.appliedValues.size());
}

TEST(CBaseCoreDSPFilter, WithATailOf1000SilentBlocksOf512RunRunThenSkip)
{
    CProbeFilter filter(1000);
    bool reset = false;
    filter.SetSampleRate(48000, &reset);
    CChannels in(2, 512, 0.5f); // never read on the silent path
    CChannels out(2, 512, -1.0f);
    const CProcessBlock block = Block(&in, &out, 512);

    struct Step
    {
        bool ran;
        // The count after the block; skipped blocks are included in it.
        long long silentSamples;
        float output;
    };
    // Whether a block runs depends on the silence counted before it. With a tail of 1000, the
    // counts 0 and 512 are still below it and the filter runs; at 1024 the tail is over, so the
    // third and fourth blocks are skipped and their output is cleared.
    const Step steps[] = {{true, 512, 1.0f}, {true, 1024, 1.0f}, {false, 1536, 0.0f}, {false, 2048, 0.0f}};
    int expectedRuns = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.silentSamples);
        // Cleared for each step, so that a pointer left over from the previous block cannot
        // satisfy the check.
        filter.lastAfterProcessInputs = nullptr;
        EXPECT_EQ(step.ran, filter.ProcessSilence(block));
        EXPECT_EQ(step.silentSamples, filter.GetSilentSamples());
        EXPECT_EQ(step.output, out.samples[1][511]);
        if (step.ran)
        {
            ++expectedRuns;
            EXPECT_TRUE(filter.lastInputsSilent);
            // AfterProcess sees the silent inputs, not the block's own.
            ASSERT_NE(nullptr, filter.lastAfterProcessInputs);
            EXPECT_NE(static_cast<const void*>(&in.vector), filter.lastAfterProcessInputs);
            EXPECT_EQ(2, filter.lastAfterProcessInputCount);
        }
        EXPECT_EQ(expectedRuns, filter.audioRuns);
    }
    // Only the two skipped blocks report their length here; the two that ran do not.
    EXPECT_EQ((std::vector<int>{512, 512}), filter.skipped);

    // Any non-silent block brings the tail back.
    filter.Process(block);
    EXPECT_EQ(0, filter.GetSilentSamples());
    // The count starts again from 0, which is below the tail of 1000, so this silent block runs.
    EXPECT_TRUE(filter.ProcessSilence(block));
}

TEST(CBaseCoreDSPFilter, WithoutATailTheFirstSilentBlockIsSkippedAndAppliesEntryZero)
{
    CProbeFilter filter;
    bool reset = false;
    filter.SetSampleRate(48000, &reset);
    CChannels out(2, 64, -1.0f);
    // Two entries of two values each. A skipped block applies entry 0, which is 4 and 5, and
    // leaves the second entry unused.
    CDynamicParamsVariations variations(2, 2);
    variations.GetAtMutable(0).SetValueAt(0, 4.0f);
    variations.GetAtMutable(0).SetValueAt(1, 5.0f);
    variations.GetAtMutable(1).SetValueAt(0, 0.5f);
    variations.GetAtMutable(1).SetValueAt(1, 0.5f);

    // Without a tail even a count of 0 is not below the limit, so the very first silent block is
    // skipped.
    EXPECT_FALSE(filter.ProcessSilence(Block(nullptr, &out, 64, &variations)));
    EXPECT_EQ(0, filter.audioRuns);
    // The rate change applied nothing because its flag was false, so this single record comes from
    // the skipped block.
    ASSERT_EQ(1u, filter.appliedValues.size());
    EXPECT_EQ((std::vector<float>{4.0f, 5.0f}), filter.appliedValues[0]);
    EXPECT_EQ((std::vector<int>{64}), filter.skipped);
    EXPECT_EQ(std::vector<float>(64, 0.0f), out.samples[0]);
    EXPECT_EQ(std::vector<float>(64, 0.0f), out.samples[1]);
    EXPECT_EQ(64, filter.GetSilentSamples());

    // No variations, or none with an entry: nothing applied.
    CDynamicParamsVariations none(0, 2);
    filter.ProcessSilence(Block(nullptr, &out, 64, &none));
    filter.ProcessSilence(Block(nullptr, &out, 64));
    EXPECT_EQ(1u, filter.appliedValues.size());
}

TEST(CBaseCoreDSPFilter, MissingStreamsAreTolerated)
{
    CProbeFilter filter(1000);
    CChannels channels(2, 8);
    // With either side missing no audio runs, but AfterProcess is still called once for each
    // block.
    filter.Process(Block(nullptr, &channels, 8));
    filter.Process(Block(&channels, nullptr, 8));
    EXPECT_EQ(0, filter.audioRuns);
    EXPECT_EQ((std::vector<std::string>{"AfterProcess", "AfterProcess"}), filter.calls);

    filter.calls.clear();
    // ProcessSilence is stricter than Process: without outputs it calls no hook at all and does
    // not count the block as silence.
    EXPECT_FALSE(filter.ProcessSilence(Block(&channels, nullptr, 8)));
    EXPECT_TRUE(filter.calls.empty());
    EXPECT_EQ(0, filter.GetSilentSamples());
}

// Two filters with different tails return the same addresses, so these default containers hold
// nothing that belongs to one filter.
TEST(CBaseCoreDSPFilter, SharedEmptyOutputsAreEmptyAndTheSameForEveryFilter)
{
    CProbeFilter first;
    CProbeFilter second(10);
    EXPECT_EQ(&first.GetOutputParamsValues(), &second.GetOutputParamsValues());
    EXPECT_EQ(&first.GetOutputStringsValues(), &second.GetOutputStringsValues());
    EXPECT_EQ(&first.GetOutputCurves(), &second.GetOutputCurves());
    EXPECT_EQ(&first.GetOutputCurvesDirty(), &second.GetOutputCurvesDirty());
    EXPECT_EQ(&first.GetOutputSurfaces(), &second.GetOutputSurfaces());
    EXPECT_EQ(&first.GetOutputSurfacesDirty(), &second.GetOutputSurfacesDirty());
    // The two dirty lists are shared between filters but not with each other, even though both are
    // empty.
    EXPECT_NE(static_cast<void*>(&first.GetOutputCurvesDirty()), static_cast<void*>(&first.GetOutputSurfacesDirty()));
    EXPECT_EQ(&first.GetPresets(), &second.GetPresets());

    EXPECT_EQ(0, first.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, first.GetOutputStringsValues().GetCount());
    EXPECT_EQ(0, first.GetOutputCurves().GetCount());
    EXPECT_EQ(0, first.GetOutputCurvesDirty().GetCount());
    EXPECT_EQ(0, first.GetOutputSurfaces().GetCount());
    EXPECT_EQ(0, first.GetOutputSurfacesDirty().GetCount());
    EXPECT_EQ(0, first.GetPresets().GetCount());
    EXPECT_EQ(0, first.GetPresets().GetValuePresetsCount());
    EXPECT_EQ(0, first.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, first.GetOutputStringsInfo().GetCount());
    EXPECT_EQ(0, first.GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(0, first.GetOutputSurfacesInfo().GetCount());
    // Null is the normal answer of a filter without a synchroniser, and the mux test below builds
    // on it.
    EXPECT_EQ(nullptr, first.GetOutputDataSync());
    EXPECT_EQ(0, first.GetTailLength());
    EXPECT_EQ(0, first.GetLatency());
}

TEST(CBaseCoreDSPFilter, ACopyKeepsRateTailDescriptionsAndSilenceCount)
{
    CProbeFilter filter(1000);
    bool reset = false;
    filter.SetSampleRate(48000, &reset);
    CChannels out(2, 100);
    // Puts the original 100 samples into its tail, so the copy has to carry on from there and not
    // start with a fresh count.
    filter.ProcessSilence(Block(nullptr, &out, 100));
    std::unique_ptr<IFilter> clone(filter.Clone());
    // A cast to a reference throws on a mismatch, so this line also checks that Clone returns the
    // concrete probe type.
    const auto& copy = dynamic_cast<const CProbeFilter&>(*clone);
    EXPECT_EQ(1000, copy.GetTailLength());
    EXPECT_EQ(100, copy.GetSilentSamples());
    ASSERT_EQ(2, copy.GetInputParamsInfo().GetCount());
    EXPECT_EQ(-1.0f, copy.GetInputParamsInfo().GetAt(1).GetDefault());
}

TEST(CLegacyPresets, CopiesItsSourceAndCountsTheValuePresets)
{
    // A null source overrides the stated count of 3.
    EXPECT_EQ(0, CLegacyPresets(3, nullptr).GetCount());
    EXPECT_EQ(0, CLegacyPresets(3, nullptr).GetValuePresetsCount());

    const float values[] = {1.0f, 0.0f};
    const CLegacyPreset source[] = {CLegacyPreset(0, "Flat", nullptr, 2, values),
                                    CLegacyPreset(1, "Random", "all", 2, values),
                                    CLegacyPreset(0, nullptr, nullptr, 0, nullptr)};
    CLegacyPresets presets(3, source);
    ASSERT_EQ(3, presets.GetCount());
    // The third entry, which has neither a name nor values, is in the list but not among the value
    // presets.
    EXPECT_EQ(2, presets.GetValuePresetsCount());
    EXPECT_STREQ("Flat", presets.GetAt(0)->GetName());
    // The same text at a different address: the list keeps its own copy of the name and does not
    // depend on the source string.
    EXPECT_NE(source[0].GetName(), presets.GetAt(0)->GetName());
    EXPECT_EQ(nullptr, presets.GetAt(0)->GetComment());
    EXPECT_STREQ("all", presets.GetAt(1)->GetComment());
    EXPECT_EQ(1, presets.GetAt(1)->GetKind());
    EXPECT_EQ(2, presets.GetAt(1)->GetValues().GetCount());
    EXPECT_EQ(1.0f, presets.GetAt(1)->GetValues().GetValueAt(0));
    // A null name stays null and does not turn into an empty string, so readers have to allow for
    // it.
    EXPECT_EQ(nullptr, presets.GetAt(2)->GetName());
}

TEST(COutputDataSyncMux, CombinesThePresentSynchronisersOfTwoFilters)
{
    CProbeFilter plainLeft;
    CProbeFilter plainRight;
    COutputDataSyncMux none(&plainLeft, &plainRight);
    // With a synchroniser on neither side the mux reports null in place of itself, no refresh
    // falls due, and the two setters that follow must cope with having nothing to forward to.
    EXPECT_EQ(nullptr, none.GetIfAny());
    EXPECT_FALSE(none.IsRefreshDue());
    EXPECT_EQ(0.0, none.GetRefreshRate());
    none.ResetCounter();
    none.SetRefreshRate(50);

    COutputDataSync sync;
    CProbeFilter synced(0, &sync);
    COutputDataSyncMux second(&plainLeft, &synced);
    EXPECT_EQ(&second, second.GetIfAny());
    // The rate passes through the mux to the one synchroniser present, and reading it back through
    // the mux gives the same value.
    second.SetRefreshRate(50);
    EXPECT_EQ(50.0, sync.GetRefreshRate());
    EXPECT_EQ(50.0, second.GetRefreshRate());
    sync.SetSampleRate(48000);
    // A refresh is due straight after the sample rate is set, before any samples have been added;
    // ResetCounter then starts the first interval.
    EXPECT_TRUE(second.IsRefreshDue());
    second.ResetCounter();
    EXPECT_FALSE(second.IsRefreshDue());
    // At 48000 Hz and 50 refreshes a second an interval is 48000 / 50 = 960 samples, so exactly
    // 960 make the next refresh due.
    sync.AddSamples(960);
    EXPECT_TRUE(second.IsRefreshDue());

    COutputDataSync faster;
    faster.SetRefreshRate(100);
    CProbeFilter syncedFaster(0, &faster);
    COutputDataSyncMux both(&synced, &syncedFaster);
    // One filter is at 50 and the other at 100; the mux reports the higher rate.
    EXPECT_EQ(100.0, both.GetRefreshRate());
}
