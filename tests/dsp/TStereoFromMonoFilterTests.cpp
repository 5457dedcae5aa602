/*
 * Checks a wrapper that builds a two-channel filter from two one-channel filters, along with the
 * list type that doubles descriptions with (L) and (R) suffixes. Input parameters stay single: one
 * value set drives both inner filters, while channel 0 goes through the left one and channel 1
 * through the right one. Curves, dirty flags and output values appear as joined views, left
 * entries first, that lead to the inner filters' own objects. RefreshOutputs has to run before the
 * joined output values are read, because it points the view at the current vectors.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WrapperTestSupport.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TStereoFromMonoFilter.h"
#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::CStringInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::DataModel::Objects::IConstStringInfo;
using Orvex::Math::FunctionsLibrary::FromdB;

// One parameter list serves both gains, hence a single "Gain" without a suffix. The tests reach
// the two inner filters through GetLeft() and GetRight().
typedef TStereoFromMonoFilter<CGain> CLinkedGain;
typedef TMonoToStereoInfo<CParamInfo, IConstParamInfo> CStereoParamInfos;

namespace {

// The maximum encodes the position, 10 for the first entry and 20 for the second, so a copied
// description shows which source entry it came from even after its name has changed.
Orvex::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo> ParamList(const std::vector<std::string>& names)
{
    Orvex::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo> list;
    list.GetElements().Resize(int(names.size()), true);
    for (int i = 0; i < int(names.size()); ++i)
    {
        list.GetElements().GetData()[i].SetName(names[i].c_str());
        list.GetElements().GetData()[i].SetMax(float(10 * (i + 1)));
    }
    return list;
}

// Sets the rate with the reset flag on. The clone test then expects a gain of 1 from a filter that
// received no values.
std::unique_ptr<CLinkedGain> ReadyLinkedGain()
{
    auto filter = std::make_unique<CLinkedGain>();
    bool reset = true;
    filter->SetSampleRate(48000, &reset);
    return filter;
}

} // namespace

// Both bounds are inclusive, and a last of -1 stands for the final element. The range is written
// out whole for (L) and then whole for (R), so for {A, B} the two versions of A sit at 0 and 2,
// not side by side. Entries before and after the range keep their order around it.
TEST(TMonoToStereoInfo, CopiesTheRangeTwiceWithChannelSuffixesAndTheRestOnce)
{
    struct Case
    {
        std::vector<std::string> source;
        int first;
        int last;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, 1, 1, {"A", "B (L)", "B (R)", "C"}},
        {{"A", "B"}, 0, -1, {"A (L)", "B (L)", "A (R)", "B (R)"}},
        {{"A", "B", "C"}, 0, 1, {"A (L)", "B (L)", "A (R)", "B (R)", "C"}},
        {{"A", "B"}, 1, 0, {"A", "B"}}, // an empty range copies everything once
        {{}, 0, -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.expected));
        const auto source = ParamList(c.source);
        const CStereoParamInfos stereo(source, c.first, c.last);
        EXPECT_EQ(c.expected, Names(stereo));
        // The bounds are reported as they were passed in: -1 comes back as -1, not as the index it
        // stands for.
        EXPECT_EQ(c.first, stereo.GetFirst());
        EXPECT_EQ(c.last, stereo.GetLast());
    }

    // Suffixed copies keep every other field of their source.
    const auto source = ParamList({"A", "B", "C"});
    const CStereoParamInfos stereo(source, 1, 1);
    // The two copies of B sit at 1 and 2 with its maximum of 20, which moves C from 2 to 3 with
    // its 30.
    EXPECT_EQ(20.0f, stereo.GetAt(1).GetMax());
    EXPECT_EQ(20.0f, stereo.GetAt(2).GetMax());
    EXPECT_EQ(30.0f, stereo.GetAt(3).GetMax());
    // Each copy has a formatter object of its own instead of a pointer to the one in the source
    // list.
    EXPECT_NE(source.GetAt(1).GetValueToText(), stereo.GetAt(1).GetValueToText());
}

TEST(TMonoToStereoInfo, SuffixedStringDescriptionsLoseTheirDefaultTextTheOthersKeepIt)
{
    Orvex::CoreUtilities::TDynamicCollection<CStringInfo, IConstStringInfo> source;
    source.GetElements().Resize(2, true);
    source.GetElements().GetData()[0].SetName("Label");
    source.GetElements().GetData()[0].SetComment("shown");
    source.GetElements().GetData()[0].SetDefault("left text");
    source.GetElements().GetData()[1].SetName("Status");
    source.GetElements().GetData()[1].SetDefault("idle");

    // With first and last both 0, just "Label" is doubled. Both copies keep the comment but have
    // their default text emptied, while "Status", outside the range, keeps "idle".
    const TMonoToStereoInfo<CStringInfo, IConstStringInfo> stereo(source, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Label (L)", "Label (R)", "Status"}), Names(stereo));
    EXPECT_STREQ("shown", stereo.GetAt(0).GetComment());
    EXPECT_STREQ("", stereo.GetAt(0).GetDefaultValue());
    EXPECT_STREQ("", stereo.GetAt(1).GetDefaultValue());
    EXPECT_STREQ("idle", stereo.GetAt(2).GetDefaultValue());
}

TEST(TStereoFromMonoFilter, OverTheGainHasOneSharedGainFourCurvesAndTwoChannelsEachWay)
{
    CLinkedGain filter;
    EXPECT_EQ(std::vector<std::string>{"Gain"}, Names(filter.GetInputParamsInfo()));
    // The wrapper hands out the left filter's parameter list itself, so the addresses match and
    // there is no second list to keep in step.
    EXPECT_EQ(&filter.GetLeft().GetInputParamsInfo(), &filter.GetInputParamsInfo());
    EXPECT_EQ((std::vector<std::string>{"Frequency Response (Gain) (L)", "Frequency Response (Phase) (L)",
                                        "Frequency Response (Gain) (R)", "Frequency Response (Phase) (R)"}),
              Names(filter.GetOutputCurvesInfo()));
    EXPECT_EQ(4, filter.GetOutputCurves().GetCount());
    EXPECT_EQ(4, filter.GetOutputCurvesDirty().GetCount());

    // Empty inner lists give empty lists, not an empty pair.
    EXPECT_EQ(0, filter.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, filter.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, filter.GetOutputStringsInfo().GetCount());
    EXPECT_EQ(0, filter.GetOutputStringsValues().GetCount());
    EXPECT_EQ(0, filter.GetOutputSurfacesInfo().GetCount());
    EXPECT_EQ(0, filter.GetOutputSurfaces().GetCount());
    EXPECT_EQ(0, filter.GetOutputSurfacesDirty().GetCount());

    const IProcessInfo& info = filter.GetProcessInfo();
    EXPECT_EQ((std::vector<std::string>{"In", "In"}), Names(info.GetInputsInfo()));
    EXPECT_EQ((std::vector<std::string>{"Out", "Out"}), Names(info.GetOutputsInfo()));
    EXPECT_STREQ("Gain", filter.GetInfo().GetName());
    EXPECT_EQ(nullptr, filter.GetOutputDataSync());
    EXPECT_EQ(0, filter.GetPresets().GetCount());
    EXPECT_EQ(0, filter.GetLatency());
}

TEST(TStereoFromMonoFilter, BothChannelsFollowTheSameValuesAndRamps)
{
    auto filter = ReadyLinkedGain();
    const float minus6[] = {-6.0f};
    filter->SetParamsValues(CParamsValues(1, minus6));
    EXPECT_EQ(FromdB(-6.0f), filter->GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(FromdB(-6.0f), filter->GetRight().GetGainCoefficient(0));

    CChannels in(2, 4, 1.0f);
    in.samples[1].assign(4, 0.5f);
    CChannels out(2, 4);
    CDynamicParamsVariations ramp = OneParam({0.0f, 6.0f});
    filter->Process(Block(&in, &out, 4, &ramp));
    for (int n = 0; n < 4; ++n)
    {
        SCOPED_TRACE(n);
        // The ramp is linear in dB, so the four gains are 0, 6, 12 and 18 dB, or about 1, 1.995,
        // 3.981 and 7.943. The tolerance is scaled by the gain because the rounding error of a
        // float grows with its value.
        const float gain = FromdB(6.0f * n);
        EXPECT_NEAR(gain, out.samples[0][n], gain * 1e-6);
        EXPECT_NEAR(0.5f * gain, out.samples[1][n], gain * 1e-6);
    }
    EXPECT_EQ(filter->GetLeft().GetGainCoefficient(0), filter->GetRight().GetGainCoefficient(0));
}

TEST(TStereoFromMonoFilter, OutputViewsReachTheLeftFilterThenTheRightOne)
{
    auto filter = ReadyLinkedGain();
    const float plus6[] = {6.0f};
    // Setting the right filter directly makes the halves differ, 1 against about 1.995, so a view
    // that led to the wrong filter would show up below.
    filter->GetRight().SetParamsValues(CParamsValues(1, plus6));
    filter->RefreshOutputs();

    IFilter::ICurves& curves = filter->GetOutputCurves();
    EXPECT_EQ(&filter->GetLeft().GetOutputCurves().GetValueAt(0), &curves.GetValueAt(0));
    // Each gain has two curves, so joined index 2 is the first curve of the right filter.
    EXPECT_EQ(&filter->GetRight().GetOutputCurves().GetValueAt(0), &curves.GetValueAt(2));
    EXPECT_EQ(1.0f, curves.GetValueAt(0).Evaluate(1000.0f));
    EXPECT_EQ(FromdB(6.0f), curves.GetValueAt(2).Evaluate(1000.0f));

    // Flags are cleared through the view on the inner filter's own flag.
    IFilter::IDirtyFlags& flags = filter->GetOutputCurvesDirty();
    EXPECT_TRUE(flags.GetAt(2).IsDirty());
    flags.GetAtMutable(2).ClearDirty();
    EXPECT_FALSE(filter->GetRight().GetOutputCurvesDirty().GetAt(0).IsDirty());
    // Clearing joined index 2 must leave the left filter's flag as it was, since each view entry
    // leads to one inner flag.
    EXPECT_TRUE(filter->GetLeft().GetOutputCurvesDirty().GetAt(0).IsDirty());
}

TEST(TStereoFromMonoFilter, TailAndLatencyAreTheLargerOfTheInnerValues)
{
    // The pairs make either side the larger one. {512, 256} has to give 512, not the sum of 768,
    // because the two filters run side by side and not one after the other.
    const int cases[][2] = {{0, 0}, {300, 0}, {0, 700}, {512, 256}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c[0] << " / " << c[1]);
        TStereoFromMonoFilter<CTailedGain> filter;
        filter.GetLeft().SetTail(c[0]);
        filter.GetRight().SetTail(c[1]);
        EXPECT_EQ(c[0] > c[1] ? c[0] : c[1], filter.GetTailLength());
    }
}

TEST(TStereoFromMonoFilter, SilenceRunsBothFiltersAndIsTrueWhenEitherProducedOutput)
{
    struct Case
    {
        int leftTail;
        int rightTail;
        bool result;
    };
    const Case cases[] = {{0, 0, false}, {0, 1000, true}, {1000, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.leftTail << " / " << c.rightTail);
        TStereoFromMonoFilter<CTailedGain> filter;
        bool reset = true;
        filter.SetSampleRate(48000, &reset);
        filter.GetLeft().SetTail(c.leftTail);
        filter.GetRight().SetTail(c.rightTail);
        CChannels out(2, 16, 5.0f);
        CDynamicParamsVariations start = OneParam({-12.0f});
        // Both filters have to run whatever the first one returns. With tails 1000 and 0, joining
        // the calls with a short-circuiting || would skip the right filter, leaving its output at
        // 5.0 and its silent count at 0.
        EXPECT_EQ(c.result, filter.ProcessSilence(Block(nullptr, &out, 16, &start)));
        // Both ran: outputs hold silence and both took the block's start value.
        EXPECT_EQ(std::vector<float>(16, 0.0f), out.samples[0]);
        EXPECT_EQ(std::vector<float>(16, 0.0f), out.samples[1]);
        EXPECT_EQ(FromdB(-12.0f), filter.GetLeft().GetGainCoefficient(0));
        EXPECT_EQ(FromdB(-12.0f), filter.GetRight().GetGainCoefficient(0));
        EXPECT_EQ(16, filter.GetLeft().GetSilentSamples());
        EXPECT_EQ(16, filter.GetRight().GetSilentSamples());
    }
}

TEST(TStereoFromMonoFilter, ACloneHasItsOwnInnerFiltersAndViews)
{
    auto filter = ReadyLinkedGain();
    std::unique_ptr<IFilter> clone(filter->Clone());
    auto* copy = dynamic_cast<CLinkedGain*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(Names(filter->GetOutputCurvesInfo()), Names(clone->GetOutputCurvesInfo()));
    EXPECT_EQ(Names(filter->GetInputParamsInfo()), Names(clone->GetInputParamsInfo()));
    EXPECT_NE(&filter->GetInputParamsInfo(), &clone->GetInputParamsInfo());
    // The clone's views must lead to its own inner filters; views copied as they stand would still
    // reach the source's curves. Joined index 3 is the right filter's second curve, after the two
    // of the left.
    EXPECT_EQ(&copy->GetLeft().GetOutputCurves().GetValueAt(0), &clone->GetOutputCurves().GetValueAt(0));
    EXPECT_EQ(&copy->GetRight().GetOutputCurves().GetValueAt(1), &clone->GetOutputCurves().GetValueAt(3));
    EXPECT_EQ(&copy->GetRight().GetOutputCurvesDirty().GetAt(0), &clone->GetOutputCurvesDirty().GetAt(2));

    // The clone knows the rate; its values and outputs are its own.
    const float minus6[] = {-6.0f};
    clone->SetParamsValues(CParamsValues(1, minus6));
    clone->RefreshOutputs();
    filter->RefreshOutputs();
    // The clone shows about 0.501 at index 2 while the source still shows 1 there, so values set
    // on one don't reach the other.
    EXPECT_EQ(FromdB(-6.0f), clone->GetOutputCurves().GetValueAt(2).Evaluate(100.0f));
    EXPECT_EQ(1.0f, filter->GetOutputCurves().GetValueAt(0).Evaluate(100.0f));
    EXPECT_EQ(1.0f, filter->GetOutputCurves().GetValueAt(2).Evaluate(100.0f));
    EXPECT_EQ(1.0f, filter->GetRight().GetGainCoefficient(0));
    EXPECT_EQ((std::vector<std::string>{"In", "In"}), Names(clone->GetProcessInfo().GetInputsInfo()));
}

TEST(TStereoFromMonoFilter, RefreshOutputsRepointsTheParameterValuesAtTheInnerFiltersCurrentVectors)
{
    TStereoFromMonoFilter<COutputsProbe> filter;
    EXPECT_EQ((std::vector<std::string>{"Level (L)", "Level (R)"}), Names(filter.GetOutputParamsInfo()));
    Orvex::Containers::IValueVector<float>& values = filter.GetOutputParamsValues();
    ASSERT_EQ(2, values.GetCount());

    // The inner filters hand out another vector after each refresh: the view follows.
    filter.RefreshOutputs();
    EXPECT_EQ(1.0f, values.GetValueAt(0));
    EXPECT_EQ(1.0f, values.GetValueAt(1));
    // An extra refresh of the right filter alone puts it one ahead. The joint refresh that follows
    // brings left from 1 to 2 and right from 2 to 3, so a view still on an older vector would give
    // a smaller number. The reference taken at the top stays in use throughout, so the view object
    // itself has to remain the same.
    filter.GetRight().RefreshOutputs();
    filter.RefreshOutputs();
    EXPECT_EQ(2.0f, values.GetValueAt(0));
    EXPECT_EQ(3.0f, values.GetValueAt(1));

    // A write reaches the inner vector that holds the index.
    values.SetValueAt(1, -4.0f);
    EXPECT_EQ(-4.0f, filter.GetRight().GetOutputParamsValues().GetValueAt(0));
    EXPECT_EQ(2.0f, filter.GetLeft().GetOutputParamsValues().GetValueAt(0));
}

TEST(TStereoFromMonoFilter, ReportsAnOutputSynchroniserOnlyWhenAnInnerFilterHasOne)
{
    TStereoFromMonoFilter<COutputsProbe> filter;
    EXPECT_EQ(nullptr, filter.GetOutputDataSync());

    filter.GetRight().withSync = true;
    filter.GetRight().sync.SetRefreshRate(50);
    filter.GetRight().sync.SetSampleRate(48000);
    // Just the right filter has a synchroniser, and that is enough for a non-null result. At 48000
    // samples per second and 50 refreshes per second one is due every 960 samples. Resetting
    // through the joined object and adding 960 samples to the inner one makes it due again, so
    // both share one counter.
    IOutputDataSync* sync = filter.GetOutputDataSync();
    ASSERT_NE(nullptr, sync);
    EXPECT_EQ(50.0, sync->GetRefreshRate());
    EXPECT_TRUE(sync->IsRefreshDue());
    sync->ResetCounter();
    EXPECT_FALSE(sync->IsRefreshDue());
    filter.GetRight().sync.AddSamples(960);
    EXPECT_TRUE(sync->IsRefreshDue());
}

TEST(TStereoFromMonoFilter, AChannelTheBlockLacksReachesItsFilterAsAnEmptyVector)
{
    auto filter = ReadyLinkedGain();
    const float minus6[] = {-6.0f};
    filter->SetParamsValues(CParamsValues(1, minus6));
    CChannels oneIn(1, 4, 1.0f);
    CChannels oneOut(1, 4, 7.0f);
    CChannels twoOut(2, 4, 7.0f);
    // Channel 0 is processed as usual, 1.0 becoming about 0.501, while the second output keeps its
    // 7.0 because the right filter had no input to work from. A missing channel affects just its
    // own filter.
    filter->Process(Block(&oneIn, &twoOut, 4));
    EXPECT_EQ(std::vector<float>(4, FromdB(-6.0f)), twoOut.samples[0]);
    EXPECT_EQ(std::vector<float>(4, 7.0f), twoOut.samples[1]);
    filter->Process(Block(&oneIn, &oneOut, 4));
    EXPECT_EQ(std::vector<float>(4, FromdB(-6.0f)), oneOut.samples[0]);
    oneOut.samples[0].assign(4, 7.0f);
    // The one output present is overwritten with zeros, and the result is false because neither
    // gain has a tail.
    EXPECT_FALSE(filter->ProcessSilence(Block(nullptr, &oneOut, 4)));
    EXPECT_EQ(std::vector<float>(4, 0.0f), oneOut.samples[0]);
    // No vectors at all: nothing to do, nothing read.
    filter->Process(Block(nullptr, nullptr, 4));
    EXPECT_FALSE(filter->ProcessSilence(Block(nullptr, nullptr, 4)));
}
