/*
 * A wrapper that runs a separate mono filter on each of two channels is tested with real gains and
 * with probes that record what reaches them. Parameters in a chosen range appear twice in the
 * wrapper's list, once per channel, while those outside it are shared. The tests follow values,
 * ramps, samples and silence from the wrapper into the two inner filters and compare what each
 * received. Cloning is checked last: a copy must keep the range but share no filter with its
 * source.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WrapperTestSupport.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "math/FunctionsLibrary.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::Math::FunctionsLibrary::FromdB;

typedef TFullStereoFromMonoFilter<CGain> CDualGain;
typedef TFullStereoFromMonoFilter<CMonoProbe> CDualProbe;
typedef std::vector<std::vector<float>> CSets;

namespace {

template <class TFilter>
void Ready(TFilter& filter)
{
    bool reset = false;
    filter.SetSampleRate(48000, &reset);
}

} // namespace

TEST(TFullStereoFromMonoFilter, DualGainListsOneGainPerChannelAndGivesEachFilterItsOwn)
{
    CDualGain filter;
    // Without a range given, the gain's one parameter is doubled, and values are passed in this
    // listed order: left first, then right.
    EXPECT_EQ((std::vector<std::string>{"Gain (L)", "Gain (R)"}), Names(filter.GetInputParamsInfo()));
    EXPECT_EQ(-60.0f, filter.GetInputParamsInfo().GetAt(1).GetMin());
    EXPECT_EQ(60.0f, filter.GetInputParamsInfo().GetAt(1).GetMax());
    bool reset = true;
    filter.SetSampleRate(48000, &reset);

    const float values[] = {-6.0f, 0.0f};
    filter.SetParamsValues(CParamsValues(2, values));
    EXPECT_EQ(FromdB(-6.0f), filter.GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(1.0f, filter.GetRight().GetGainCoefficient(0));

    // A block ramping only the right gain: the left one keeps -6 dB.
    CChannels in(2, 3, 1.0f);
    CChannels out(2, 3);
    // The first set holds the start values, the second the change per sample. The right gain
    // therefore takes 0, 3 and 6 dB over the three samples.
    CDynamicParamsVariations ramp = Sets({{-6.0f, 0.0f}, {0.0f, 3.0f}});
    filter.Process(Block(&in, &out, 3, &ramp));
    // A gain that does not move must be exact, while the ramped one below is allowed a small
    // tolerance.
    EXPECT_EQ(std::vector<float>(3, FromdB(-6.0f)), out.samples[0]);
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(FromdB(3.0f * n), out.samples[1][n], 1e-5) << n;
}

TEST(TFullStereoFromMonoFilter, MapsWrapperValuesOntoTheTwoInnerFilters)
{
    struct Case
    {
        // First and last are inclusive indices into the inner filter's parameters A, B and C; a
        // last of -1 reaches to the final one.
        int first;
        int last;
        std::vector<std::string> names;
        std::vector<float> values;
        std::vector<float> left;
        std::vector<float> right;
    };
    // The list holds the shared parameters before the range, the left copies, the right copies,
    // then the shared ones after it. For range 1 to 1, the values 1, 2, 3, 4 give left 1, 2, 4 and
    // right 1, 3, 4. Doubling all three makes six entries.
    const Case cases[] = {
        {1, 1, {"A", "B (L)", "B (R)", "C"}, {1, 2, 3, 4}, {1, 2, 4}, {1, 3, 4}},
        {0, -1, {"A (L)", "B (L)", "C (L)", "A (R)", "B (R)", "C (R)"}, {1, 2, 3, 4, 5, 6}, {1, 2, 3}, {4, 5, 6}},
        {0, 0, {"A (L)", "A (R)", "B", "C"}, {1, 2, 3, 4}, {1, 3, 4}, {2, 3, 4}},
        {2, -1, {"A", "B", "C (L)", "C (R)"}, {1, 2, 3, 4}, {1, 2, 3}, {1, 2, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        CDualProbe filter(c.first, c.last);
        EXPECT_EQ(c.names, Names(filter.GetInputParamsInfo()));
        Ready(filter);
        filter.SetParamsValues(CParamsValues(int(c.values.size()), c.values.data()));
        // Exactly one set of values must have arrived, and the check has to stop the test before
        // element 0 is read.
        ASSERT_EQ(1u, filter.GetLeft().applied.size());
        ASSERT_EQ(1u, filter.GetRight().applied.size());
        EXPECT_EQ(c.left, filter.GetLeft().applied[0]);
        EXPECT_EQ(c.right, filter.GetRight().applied[0]);

        // Every value set of a block is mapped alike.
        std::vector<float> slopes;
        // Halving the values keeps the slopes distinct, so a slope sent to the wrong position
        // shows: left 1, 2, 4 must come with 0.5, 1, 2.
        for (float v : c.values)
            slopes.push_back(v * 0.5f);
        CDynamicParamsVariations ramp = Sets({c.values, slopes});
        CChannels in(2, 2, 1.0f);
        CChannels out(2, 2);
        filter.Process(Block(&in, &out, 2, &ramp));
        ASSERT_EQ(1u, filter.GetLeft().variations.size());
        // One recorded block, holding both the start set and the slope set.
        ASSERT_EQ(2u, filter.GetLeft().variations[0].size());
        EXPECT_EQ(c.left, filter.GetLeft().variations[0][0]);
        std::vector<float> leftSlopes;
        for (float v : c.left)
            leftSlopes.push_back(v * 0.5f);
        EXPECT_EQ(leftSlopes, filter.GetLeft().variations[0][1]);
        ASSERT_EQ(2u, filter.GetRight().variations[0].size());
        EXPECT_EQ(c.right, filter.GetRight().variations[0][0]);
    }
}

TEST(TFullStereoFromMonoFilter, EachFilterSeesARampOnlyWhenOneOfItsOwnParametersMoves)
{
    struct Case
    {
        const char* name;
        bool withVariations;
        CSets sets;
        // The sets an inner filter should receive, in order. A side whose own parameters stay put
        // gets the start set alone. An all-zero set has to remain when a later one is not zero, as
        // in the second difference case, because a set's position gives its meaning.
        CSets left;
        CSets right;
    };
    // Range 1 to 1: A, B (L), B (R), C.
    const Case cases[] = {
        {"only the left copy ramps", true, {{1, 2, 3, 4}, {0, 0.5f, 0, 0}}, {{1, 2, 4}, {0, 0.5f, 0}}, {{1, 3, 4}}},
        {"only the right copy ramps", true, {{1, 2, 3, 4}, {0, 0, -1, 0}}, {{1, 2, 4}}, {{1, 3, 4}, {0, -1, 0}}},
        {"a shared one ramps", true, {{1, 2, 3, 4}, {0, 0, 0, 2}}, {{1, 2, 4}, {0, 0, 2}}, {{1, 3, 4}, {0, 0, 2}}},
        {"a second difference of the left copy",
         true,
         {{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0.25f, 0, 0}},
         {{1, 2, 4}, {0, 0, 0}, {0, 0.25f, 0}},
         {{1, 3, 4}}},
        {"no value set", true, {}, {}, {}},
        {"no variations", false, {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDualProbe filter(1, 1);
        Ready(filter);
        CDynamicParamsVariations variations = Sets(c.sets);
        CChannels in(2, 4, 1.0f);
        CChannels out(2, 4);
        // The last case passes no variations at all, unlike an object holding no sets.
        filter.Process(Block(&in, &out, 4, c.withVariations ? &variations : nullptr));
        ASSERT_EQ(1u, filter.GetLeft().variations.size());
        // The inner filters are handed an object even when the wrapper got null; it is then simply
        // empty.
        EXPECT_FALSE(filter.GetLeft().variationsWereNull[0]);
        EXPECT_FALSE(filter.GetRight().variationsWereNull[0]);
        EXPECT_EQ(c.left, filter.GetLeft().variations[0]);
        EXPECT_EQ(c.right, filter.GetRight().variations[0]);
    }
}

TEST(TFullStereoFromMonoFilter, ChannelsGoThroughTheirOwnFilter)
{
    CDualProbe filter;
    Ready(filter);
    CChannels in(2, 3);
    in.samples[0] = {1, 2, 3};
    // Opposite signs make a swap of the two channels visible.
    in.samples[1] = {-1, -2, -3};
    CChannels out(2, 3);
    filter.Process(Block(&in, &out, 3));
    EXPECT_EQ(in.samples[0], filter.GetLeft().inputs[0]);
    EXPECT_EQ(in.samples[1], filter.GetRight().inputs[0]);
    // The probes hand their input on unchanged, so the output must equal the input.
    EXPECT_EQ(in.samples, out.samples);
}

TEST(TFullStereoFromMonoFilter, SilenceRunsBothWithTheirOwnStartValues)
{
    struct Case
    {
        int leftTail;
        int rightTail;
        bool result;
    };
    // The result is true as soon as one side ran. With tails 1000 and 0 the left side already
    // settles that, yet the right one must still be called, or it would miss its start value and
    // leave its output unwritten.
    const Case cases[] = {{0, 0, false}, {0, 1000, true}, {1000, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.leftTail << " / " << c.rightTail);
        TFullStereoFromMonoFilter<CTailedGain> filter;
        Ready(filter);
        filter.GetLeft().SetTail(c.leftTail);
        filter.GetRight().SetTail(c.rightTail);
        // Filled with 5, so the zeros expected below must have been written by the filters.
        CChannels out(2, 8, 5.0f);
        CDynamicParamsVariations start = Sets({{-12.0f, 6.0f}});
        // Silence needs no input streams, only outputs and the start values.
        EXPECT_EQ(c.result, filter.ProcessSilence(Block(nullptr, &out, 8, &start)));
        EXPECT_EQ(std::vector<float>(8, 0.0f), out.samples[0]);
        EXPECT_EQ(std::vector<float>(8, 0.0f), out.samples[1]);
        // A skipped filter takes its start value; one that ran keeps it too.
        EXPECT_EQ(FromdB(-12.0f), filter.GetLeft().GetGainCoefficient(0));
        EXPECT_EQ(FromdB(6.0f), filter.GetRight().GetGainCoefficient(0));
    }
}

TEST(TFullStereoFromMonoFilter, ACloneKeepsTheRangeAndListAndHasItsOwnFilters)
{
    CDualProbe filter(1, 1);
    std::unique_ptr<IFilter> clone(filter.Clone());
    // Only a view for reaching the inner filters; the unique_ptr keeps ownership. A clone of
    // another type would give null here.
    auto* copy = dynamic_cast<CDualProbe*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1, copy->GetFirst());
    EXPECT_EQ(1, copy->GetLast());
    EXPECT_EQ(Names(filter.GetInputParamsInfo()), Names(clone->GetInputParamsInfo()));
    // Equal names are not enough: the clone must have parameter descriptions of its own.
    EXPECT_NE(&filter.GetInputParamsInfo().GetAt(0), &clone->GetInputParamsInfo().GetAt(0));

    Ready(*copy);
    const float values[] = {1, 2, 3, 4};
    clone->SetParamsValues(CParamsValues(4, values));
    EXPECT_EQ((std::vector<float>{1, 3, 4}), copy->GetRight().applied.back());
    // The values went to the clone alone, so the original's probes have recorded nothing.
    EXPECT_TRUE(filter.GetLeft().applied.empty());
    EXPECT_TRUE(filter.GetRight().applied.empty());

    // The dual gain's clone: values change the clone's gains only.
    CDualGain gain;
    bool reset = true;
    gain.SetSampleRate(44100, &reset);
    std::unique_ptr<IFilter> gainClone(gain.Clone());
    const float gains[] = {-3.0f, 9.0f};
    gainClone->SetParamsValues(CParamsValues(2, gains));
    // Casting to a reference throws if the clone has the wrong type, which fails the test.
    EXPECT_EQ(FromdB(9.0f), dynamic_cast<CDualGain&>(*gainClone).GetRight().GetGainCoefficient(0));
    // The original was never given values and stays at a factor of 1, or 0 dB.
    EXPECT_EQ(1.0f, gain.GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(1.0f, gain.GetRight().GetGainCoefficient(0));
}
