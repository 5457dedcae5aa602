/*
 * Checks CGain by running short blocks through it and comparing the samples, gain coefficients,
 * curves and dirty flags with what FromdB gives. ReadyGain supplies a filter that accepts values,
 * since CGain ignores them until it knows the sample rate. Gains then reach it directly through
 * SetParamsValues, or per block as variations built by OneParam: entry 0 is a level in dB and the
 * entries after it change that level from sample to sample. The gain reached at the end of a block
 * stays in the filter, so the order of Process calls within a test matters.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "audio/dsp/CGain.h"
#include "datamodel/IParamValueToText.h"
#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::Math::FunctionsLibrary::FromdB;

namespace {

/// A gain filter ready to process: the rate set with the defaults applied (0 dB).
std::unique_ptr<CGain> ReadyGain()
{
    auto gain = std::make_unique<CGain>();
    bool reset = true;
    // The flag is passed by pointer because a filter may raise it itself, as the rate hook of
    // CProbeFilter does.
    gain->SetSampleRate(48000, &reset);
    return gain;
}

// The tolerance scales with each expected value, so quiet and loud samples are held to the same
// relative error. With 1e-6, an expected 7.943283 may differ by about 0.000008, while an expected
// 0 allows no difference at all.
void ExpectNear(const std::vector<float>& expected, const std::vector<float>& actual, double relative)
{
    // A size mismatch returns from this helper before the loop can index past the shorter vector.
    // The calling test still goes on, because ASSERT leaves only the function it stands in.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i], actual[i], std::fabs(expected[i]) * relative);
    }
}

std::string Text(const Orvex::DataModel::Objects::IConstParamInfo& info, float value)
{
    // Starts as null so that a converter that sets nothing gives an empty string; building a
    // std::string from null would be undefined.
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, &text);
    std::string result = text ? text : "";
    // The caller owns the array, so it is freed here, after its characters were copied into the
    // result. On null, delete[] does nothing.
    delete[] text;
    return result;
}

} // namespace

TEST(CGain, RampsLinearlyInDecibelsOverOneBlockAndCarriesTheGainOver)
{
    auto gain = ReadyGain();
    CChannels in(1, 4, 1.0f);
    CChannels out(1, 4);
    // Entry 0 starts the block at 0 dB and entry 1 adds 6 dB per sample, so the four samples are
    // at 0, 6, 12 and 18 dB.
    CDynamicParamsVariations ramp = OneParam({0.0f, 6.0f});
    gain->Process(Block(&in, &out, 4, &ramp));
    ExpectNear({1.0f, 1.995262f, 3.981072f, 7.943283f}, out.samples[0], 1e-6);
    // Coefficient 0 now holds the level for the sample that would come next: 0 + 4 * 6 = 24 dB, a
    // factor of 15.848932.
    EXPECT_NEAR(15.848932, gain->GetGainCoefficient(0), 15.848932 * 1e-6);

    // The next block without variations stays at the gain reached (+24 dB).
    gain->Process(Block(&in, &out, 4));
    ExpectNear(std::vector<float>(4, 15.848932f), out.samples[0], 1e-6);
    // A set without entries has to act like the null pointer of the block before: the gain stays
    // where it is.
    CDynamicParamsVariations none(0, 1);
    gain->Process(Block(&in, &out, 4, &none));
    ExpectNear(std::vector<float>(4, 15.848932f), out.samples[0], 1e-6);
}

// With entries a, b and c, sample n is at a + n b + n(n+1)/2 c. For {0, 1, 0.5}, sample 3 gives 0
// + 3 * 1 + 6 * 0.5 = 6 dB. The last case appends 40 to the same entries and expects the same
// levels, so any use of a fourth entry would show.
TEST(CGain, AppliesUpToThreeEntriesOfAParameterRamp)
{
    struct Case
    {
        const char* name;
        std::vector<float> entries;
        std::vector<float> levelsdB; // expected level of samples 0 to 3
    };
    const Case cases[] = {
        {"one entry jumps to it", {-6.0f}, {-6, -6, -6, -6}},
        {"two entries ramp a + n b", {-12.0f, 2.0f}, {-12, -10, -8, -6}},
        {"three entries add n(n+1)/2 c", {0.0f, 1.0f, 0.5f}, {0, 1.5f, 3.5f, 6.0f}},
        {"a fourth entry is ignored", {0.0f, 1.0f, 0.5f, 40.0f}, {0, 1.5f, 3.5f, 6.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new filter for each case keeps the gain that one case ends with out of the next.
        auto gain = ReadyGain();
        CChannels in(1, 4, 1.0f);
        CChannels out(1, 4);
        CDynamicParamsVariations variations = OneParam(c.entries);
        gain->Process(Block(&in, &out, 4, &variations));
        std::vector<float> expected;
        for (float level : c.levelsdB)
            expected.push_back(FromdB(level));
        ExpectNear(expected, out.samples[0], 1e-5);
    }
}

TEST(CGain, IgnoresValuesOfTheWrongCountOrBeforeTheSampleRate)
{
    // Built without ReadyGain, because the first check needs a filter that has no sample rate yet.
    CGain gain;
    const float oneValue[] = {-6.0f};
    const float twoValues[] = {-6.0f, 6.0f};
    gain.SetParamsValues(CParamsValues(1, oneValue));
    EXPECT_EQ(1.0f, gain.GetGainCoefficient(0));

    bool reset = false;
    gain.SetSampleRate(44100, &reset);
    // A set of the wrong size is dropped as a whole: not even its first value, -6 dB, is applied.
    gain.SetParamsValues(CParamsValues(2, twoValues));
    EXPECT_EQ(1.0f, gain.GetGainCoefficient(0));
    gain.SetParamsValues(CParamsValues(1, oneValue));
    EXPECT_EQ(FromdB(-6.0f), gain.GetGainCoefficient(0));

    // An entry with two values leaves its coefficient; the others still load.
    CDynamicParamsVariations variations(2, 2);
    // Both entries carry two values for a filter with one parameter. Had the 6 dB been loaded, the
    // first sample would be about 1.995 instead of the 0.501 left by the -6 dB set above.
    variations.GetAtMutable(0).SetValueAt(0, 6.0f);
    variations.GetAtMutable(0).SetValueAt(1, 6.0f);
    CChannels in(1, 2, 1.0f);
    CChannels out(1, 2);
    gain.Process(Block(&in, &out, 2, &variations));
    EXPECT_EQ(FromdB(-6.0f), out.samples[0][0]);
}

TEST(CGain, ProcessesChannelZeroOnly)
{
    auto gain = ReadyGain();
    CChannels in(2, 8, 1.0f);
    // A gain on inputs of 1 cannot produce -1, so a channel that still holds it was neither
    // processed nor cleared.
    CChannels out(2, 8, -1.0f);
    CDynamicParamsVariations half = OneParam({-6.0f});
    gain->Process(Block(&in, &out, 8, &half));
    EXPECT_EQ(std::vector<float>(8, FromdB(-6.0f)), out.samples[0]);
    EXPECT_EQ(std::vector<float>(8, -1.0f), out.samples[1]);

    // No channel on either side: nothing is done, the variations are not read.
    CAudioStreams none(0, nullptr, false);
    CDynamicParamsVariations loud = OneParam({12.0f});
    // Only the input side is empty here; the output still has two channels. Reading the 12 dB
    // would have moved coefficient 0 to about 3.98.
    gain->Process(CProcessBlock{&none, &out.vector, 8, &loud, nullptr});
    EXPECT_EQ(FromdB(-6.0f), gain->GetGainCoefficient(0));
}

// A silent block takes entry 0 as the gain and does not run the ramp. Processing these 16 samples
// would have ended at -20 + 16 * 1 = -4 dB, but coefficient 0 stays at -20 dB. The output starts
// at 5, which shows that it really is overwritten with zeros.
TEST(CGain, SilentBlocksAreSkippedAndStartTheGainAtTheBlocksValue)
{
    auto gain = ReadyGain();
    CChannels out(1, 16, 5.0f);
    CDynamicParamsVariations ramp = OneParam({-20.0f, 1.0f});
    EXPECT_FALSE(gain->ProcessSilence(Block(nullptr, &out, 16, &ramp)));
    EXPECT_EQ(std::vector<float>(16, 0.0f), out.samples[0]);
    EXPECT_EQ(FromdB(-20.0f), gain->GetGainCoefficient(0));
}

// A raised flag stays up until its reader clears it, and RefreshOutputs raises it only for a gain
// that differs. The test therefore clears flag 0 before each refresh that has to leave it down.
TEST(CGain, MarksTheGainCurveDirtyOnlyWhenTheGainChanged)
{
    auto gain = ReadyGain(); // SetSampleRate refreshed the outputs at 0 dB
    // Held as a reference, so what later refreshes do to the flags is seen without fetching them
    // again.
    Orvex::Containers::IVector<Orvex::Core::IDirty>& flags = gain->GetOutputCurvesDirty();
    ASSERT_EQ(2, flags.GetCount());
    ASSERT_EQ(2, gain->GetOutputCurves().GetCount());
    EXPECT_TRUE(flags.GetAt(0).IsDirty());
    EXPECT_EQ(1.0f, gain->GetOutputCurves().GetValueAt(0).Evaluate(1000.0f));
    flags.GetAtMutable(0).ClearDirty();

    gain->RefreshOutputs();
    EXPECT_FALSE(flags.GetAt(0).IsDirty());

    // The temporary vector lives until the end of this statement, so its data pointer holds for
    // the whole SetParamsValues call but must not be kept for later lines.
    gain->SetParamsValues(CParamsValues(1, std::vector<float>{6.0f}.data()));
    gain->RefreshOutputs();
    EXPECT_TRUE(flags.GetAt(0).IsDirty());
    EXPECT_EQ(FromdB(6.0f), gain->GetOutputCurves().GetValueAt(0).Evaluate(20.0f));
    flags.GetAtMutable(0).ClearDirty();
    gain->RefreshOutputs();
    EXPECT_FALSE(flags.GetAt(0).IsDirty());

    // A plain gain shifts no phase, so curve 1 is 0 at each frequency tried. Its flag is never
    // cleared in this test, so finding it down means that no refresh raised it.
    for (float frequency : {20.0f, 1000.0f, 22000.0f})
        EXPECT_EQ(0.0f, gain->GetOutputCurves().GetValueAt(1).Evaluate(frequency));
    EXPECT_FALSE(flags.GetAt(1).IsDirty());
}

TEST(CGain, DescribesItsParameterCurvesChannelsAndProduct)
{
    CGain gain;
    // Counts are asserted before elements are read, so a missing element ends the test instead of
    // being accessed.
    ASSERT_EQ(1, gain.GetInputParamsInfo().GetCount());
    const auto& info = gain.GetInputParamsInfo().GetAt(0);
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("dB", info.GetUnit());
    EXPECT_EQ(2, info.GetType());
    EXPECT_EQ(-60.0f, info.GetMin());
    EXPECT_EQ(60.0f, info.GetMax());
    EXPECT_EQ(0.0f, info.GetDefault());
    // The text has an explicit sign, also for positive values, and one decimal.
    EXPECT_EQ("+6.0", Text(info, 6.0f));
    EXPECT_EQ("-12.5", Text(info, -12.5f));

    ASSERT_EQ(2, gain.GetOutputCurvesInfo().GetCount());
    const auto& gainCurve = gain.GetOutputCurvesInfo().GetAt(0);
    EXPECT_STREQ("Frequency Response (Gain)", gainCurve.GetName());
    EXPECT_STREQ("Frequency", gainCurve.GetXInfo().GetName());
    EXPECT_STREQ("Hz", gainCurve.GetXInfo().GetUnit());
    EXPECT_EQ(20.0f, gainCurve.GetXInfo().GetMin());
    EXPECT_EQ(22000.0f, gainCurve.GetXInfo().GetMax());
    // The Y limits are linear factors, not dB: -40 dB is 0.01 and 40 dB is 100. The parameter
    // itself reaches 60 dB, beyond this axis.
    EXPECT_EQ(FromdB(-40.0f), gainCurve.GetYInfo().GetMin());
    EXPECT_EQ(FromdB(40.0f), gainCurve.GetYInfo().GetMax());
    EXPECT_EQ(1.0f, gainCurve.GetYInfo().GetDefault());
    const auto& phaseCurve = gain.GetOutputCurvesInfo().GetAt(1);
    EXPECT_STREQ("Frequency Response (Phase)", phaseCurve.GetName());
    EXPECT_STREQ("Phase", phaseCurve.GetYInfo().GetName());
    EXPECT_EQ(1.0f, phaseCurve.GetYInfo().GetMax());

    EXPECT_EQ(0, gain.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, gain.GetOutputStringsInfo().GetCount());
    EXPECT_EQ(0, gain.GetOutputSurfacesInfo().GetCount());
    EXPECT_EQ(1, gain.GetProcessInfo().GetInputsInfo().GetCount());
    EXPECT_EQ(1, gain.GetProcessInfo().GetOutputsInfo().GetCount());
    EXPECT_STREQ("In", gain.GetProcessInfo().GetInputsInfo().GetAt(0).GetName());
    EXPECT_STREQ("Out", gain.GetProcessInfo().GetOutputsInfo().GetAt(0).GetName());
    EXPECT_STREQ("Gain", gain.GetInfo().GetName());
    EXPECT_STREQ("1", gain.GetInfo().GetVersion());
    EXPECT_EQ(nullptr, gain.GetOutputDataSync());
    EXPECT_EQ(0, gain.GetTailLength());
    EXPECT_EQ(0, gain.GetPresets().GetCount());

    CGain other;
    // Equal addresses mean that the instances share these two descriptions, so nothing that
    // belongs to a single filter can be kept in them.
    EXPECT_EQ(&gain.GetProcessInfo(), &other.GetProcessInfo());
    EXPECT_EQ(&gain.GetInfo(), &other.GetInfo());
}

// Curve contents are not carried over. The source's curve stands at 6 dB, yet the clone's reads 0
// with its flag down until the clone runs its own RefreshOutputs.
TEST(CGain, ACloneHasItsOwnCurvesAndTheSourcesDescriptionsAndRate)
{
    auto gain = ReadyGain();
    gain->SetParamsValues(CParamsValues(1, std::vector<float>{6.0f}.data()));
    gain->RefreshOutputs();
    // Clone returns a raw pointer that the caller owns, hence the wrapper.
    std::unique_ptr<IFilter> clone(gain->Clone());
    EXPECT_NE(&gain->GetOutputCurves().GetValueAt(0), &clone->GetOutputCurves().GetValueAt(0));
    EXPECT_EQ(0.0f, clone->GetOutputCurves().GetValueAt(0).Evaluate(100.0f));
    EXPECT_FALSE(clone->GetOutputCurvesDirty().GetAt(0).IsDirty());
    EXPECT_STREQ("Gain", clone->GetInputParamsInfo().GetAt(0).GetName());
    EXPECT_EQ(2, clone->GetOutputCurvesInfo().GetCount());

    // The clone knows the rate, so it takes values; the source keeps its own gain.
    clone->SetParamsValues(CParamsValues(1, std::vector<float>{-6.0f}.data()));
    clone->RefreshOutputs();
    EXPECT_EQ(FromdB(-6.0f), clone->GetOutputCurves().GetValueAt(0).Evaluate(100.0f));
    EXPECT_EQ(FromdB(6.0f), gain->GetOutputCurves().GetValueAt(0).Evaluate(100.0f));
}

TEST(CGain, StridedAndContiguousStreamsGetTheSameSamples)
{
    // Interleaved stereo buffers read with stride 2: channel 0 only, steady or ramped.
    const int n = 16;
    // Sample i of channel 0 sits at index 2i, from 0 to 30; the odd indices belong to the other
    // channel.
    std::vector<float> interleavedIn(2 * n);
    for (int i = 0; i < 2 * n; ++i)
        interleavedIn[i] = 0.1f * float(i) - 1.0f;
    for (int entries = 0; entries <= 2; ++entries)
    {
        SCOPED_TRACE(entries);
        auto strided = ReadyGain();
        auto contiguous = ReadyGain();
        CDynamicParamsVariations variations = OneParam({-6.0f, 1.0f});
        // Cutting the two entries down gives three kinds of block: none keeps the initial 0 dB,
        // one jumps to -6 dB, and two ramp from -6 dB by 1 dB per sample.
        variations.Resize(entries);
        std::vector<float> interleavedOut(2 * n, 9.0f);
        CAudioStream in(interleavedIn.data(), 2 * n, 2);
        CAudioStream out(interleavedOut.data(), 2 * n, 2);
        // The stream is a local variable, so the vector gets false here, where CChannels passes
        // true for its array from new[].
        CAudioStreams ins(1, &in, false);
        CAudioStreams outs(1, &out, false);
        strided->Process(CProcessBlock{&ins, &outs, n, &variations, nullptr});

        CChannels plainIn(1, n);
        for (int i = 0; i < n; ++i)
            plainIn.samples[0][i] = interleavedIn[2 * i];
        CChannels plainOut(1, n);
        contiguous->Process(Block(&plainIn, &plainOut, n, &variations));
        for (int i = 0; i < n; ++i)
        {
            // Compared exactly: the stride may change how samples are reached, but not how they
            // are rounded.
            EXPECT_EQ(plainOut.samples[0][i], interleavedOut[2 * i]) << i;
            EXPECT_EQ(9.0f, interleavedOut[2 * i + 1]) << i;
        }
    }
}

TEST(CGain, AValueSetSeenAgainGivesTheSameCoefficientsAsAFreshOne)
{
    // One filter through a sequence of blocks: a value repeated after a ramp moved the gain,
    // alternating values, both zeros and a changed step must each give exactly FromdB of the
    // block's value, whatever the blocks before it were.
    struct Step
    {
        const char* name;
        std::vector<float> entries;
        // Index of the entry whose coefficient is checked. A ramp moves coefficient 0 during the
        // block but leaves coefficient 1, its step per sample, as loaded, so ramp steps use 1.
        int order;
    };
    const Step steps[] = {
        {"a jump", {6.0f}, 0},
        {"a ramp from the same value", {6.0f, 1.0f}, 1},
        {"the same jump after the ramp moved the gain", {6.0f}, 0},
        {"another value", {-6.0f}, 0},
        {"the first value again", {6.0f}, 0},
        {"zero", {0.0f}, 0},
        {"negative zero", {-0.0f}, 0},
        {"a ramp with the step seen before", {3.0f, 1.0f}, 1},
        {"a ramp with a new step", {3.0f, 2.0f}, 1},
        {"the first step again", {3.0f, 1.0f}, 1},
    };
    // All steps share one filter because its history is what is tested. After {6, 1}, four samples
    // leave coefficient 0 at 10 dB, so the next {6} has to load 6 dB again although that value was
    // seen before.
    auto gain = ReadyGain();
    CChannels in(1, 4, 1.0f);
    CChannels out(1, 4);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        CDynamicParamsVariations variations = OneParam(step.entries);
        gain->Process(Block(&in, &out, 4, &variations));
        const float value = step.entries[step.order];
        EXPECT_EQ(FromdB(value), gain->GetGainCoefficient(step.order));
        // Only a jump holds one level for the whole block, so only then can all four samples be
        // compared with a single factor.
        if (step.order == 0)
        {
            EXPECT_EQ(std::vector<float>(4, FromdB(value)), out.samples[0]);
        }
    }
}
