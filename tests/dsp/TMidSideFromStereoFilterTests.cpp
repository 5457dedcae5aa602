/*
 * Checks a filter wrapper that encodes left and right into mid and side around an adjustable
 * center, runs an inner stereo filter on that pair and decodes the result. Values enter through
 * SetParamsValues or as the value sets of a block; the center is split off, and the rest goes to
 * the inner filter, whose left half handles mid and whose right half handles side. Gains let the
 * output be checked against numbers, while recording probes show what the inner filter receives.
 * Tests that process audio call Ready first, because it sets the sample rate.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WrapperTestSupport.h"
#include "audio/dsp/CGain.h"
#include "audio/dsp/TFullStereoFromMonoFilter.h"
#include "audio/dsp/TMidSideFromStereoFilter.h"
#include "audio/dsp/TStereoToMidSideInfo.h"
#include "datamodel/IParamValueToText.h"
#include "math/FunctionsLibrary.h"

using namespace DspTest;
using Orvex::Audio::DSP::Filters::CGain;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Math::FunctionsLibrary::FromdB;

// The inner stereo filter holds two separate gains, so in the assertions below its GetLeft() is
// the mid gain and its GetRight() the side gain.
typedef TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CGain>> CMidSideGain;
/// The inner filters pass their input through and record it: mid and side become visible.
typedef TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CMonoProbe>> CMidSideProbe;
// One row per value set and one column per parameter: row 0 holds the values at the first sample,
// row 1 the step added per sample, row 2 the change of that step per sample. Center values of -50
// and 10 in rows 0 and 1 therefore run -50, -40, -30 percent.
typedef std::vector<std::vector<float>> CSets;

namespace {

// The filter receives the address of this function's own copy of the flag, so nothing done to it
// reaches the caller. Passing true puts the parameter defaults in force, which the unity gain and
// clone tests rely on; tests that pass false supply the values themselves.
template <class TFilter>
void Ready(TFilter& filter, bool defaults)
{
    filter.SetSampleRate(48000, &defaults);
}

std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    // ValueToText hands back an array that the caller has to release with delete[], so the
    // characters are copied into a std::string first. A null result becomes an empty string, and
    // delete[] on null does nothing.
    info.GetValueToText()->ValueToText(value, &text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

/// Left and right of one sample after encoding, gains (linear) and decoding, in the
/// wrapper's own single-precision order.
void Reference(float l, float r, float h, float gainM, float gainS, float& left, float& right)
{
    // Here h is the center divided by 100. At h = 0 these lines give m = (l + r) / 2 and s = (r -
    // l) / 2; at h = 1 they give m = r and s = -l.
    const float m = ((1.0f + h) * r + (1.0f - h) * l) * 0.5f * gainM;
    const float s = ((1.0f - h) * r - (1.0f + h) * l) * 0.5f * gainS;
    // Removes the scale that encoding and decoding add together: with both gains at 1, (1 + h) * m
    // + (1 - h) * s comes to (1 + h * h) * r, because the terms in l cancel. For h = 0.3 the
    // factor is 1 / 1.09. The divisor is at least 1, so it can't reach zero.
    const float g = 1.0f / (h * h + 1.0f);
    right = ((1.0f - h) * s + (1.0f + h) * m) * g;
    left = ((1.0f - h) * m - (1.0f + h) * s) * g;
}

} // namespace

// The left mark is looked for in the whole name first, and the right mark counts when no left mark
// is found. One replacement is made per name: "(R) (L)" becomes "(R) (M)", and "(L) and (L)" keeps
// its second mark. A name with neither mark, such as "Pan", passes unchanged.
TEST(TStereoToMidSideInfo, TurnsTheFirstLeftOrElseRightMarkIntoTheSuffix)
{
    const std::vector<std::string> source = {"Gain (L)", "Gain (R)", "Pan", "(L) and (L)", "(R) (L)", "Low(R)"};
    Orvex::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo> list;
    list.GetElements().Resize(int(source.size()), true);
    for (int i = 0; i < int(source.size()); ++i)
    {
        list.GetElements().GetData()[i].SetName(source[i].c_str());
        list.GetElements().GetData()[i].SetUnit("dB");
    }
    const TStereoToMidSideInfo<CParamInfo, IConstParamInfo> midSide(list, "(M)", "(S)");
    EXPECT_EQ((std::vector<std::string>{"Gain (M)", "Gain (S)", "Pan", "(M) and (L)", "(R) (M)", "Low(S)"}),
              Names(midSide));
    EXPECT_STREQ("dB", midSide.GetAt(1).GetUnit());
}

TEST(TMidSideFromStereoFilter, MidSideGainListsCenterThenTheMidAndSideGains)
{
    CMidSideGain filter;
    const auto& inputs = filter.GetInputParamsInfo();
    EXPECT_EQ((std::vector<std::string>{"Center", "Gain (M)", "Gain (S)"}), Names(inputs));
    EXPECT_EQ(0, filter.GetCenterIndex());
    const IConstParamInfo& center = inputs.GetAt(0);
    EXPECT_EQ(2, center.GetType());
    EXPECT_EQ(-100.0f, center.GetMin());
    EXPECT_EQ(100.0f, center.GetMax());
    EXPECT_EQ(0.0f, center.GetDefault());
    EXPECT_STREQ("%", center.GetUnit());
    EXPECT_STREQ("Defines the Center of Mid/Side conversion", center.GetComment());
    // The center prints with a sign and no decimals, the gain with a sign and one decimal, so each
    // entry of the joined list has to keep its own formatter.
    EXPECT_EQ("+30", Text(center, 30.0f));
    EXPECT_EQ("-100", Text(center, -100.0f));
    EXPECT_EQ("+6.0", Text(inputs.GetAt(2), 6.0f));

    EXPECT_EQ((std::vector<std::string>{"Frequency Response (Gain) (M)", "Frequency Response (Phase) (M)",
                                        "Frequency Response (Gain) (S)", "Frequency Response (Phase) (S)"}),
              Names(filter.GetOutputCurvesInfo()));
    // The same address is required: the wrapper hands out the inner filter's curve list itself, so
    // a refresh of the inner curves is visible without copying. Just the descriptions above are a
    // renamed list.
    EXPECT_EQ(&filter.GetInner().GetOutputCurves(), &filter.GetOutputCurves());
    EXPECT_EQ(2, filter.GetProcessInfo().GetInputsInfo().GetCount());
    EXPECT_EQ(2, filter.GetProcessInfo().GetOutputsInfo().GetCount());
    EXPECT_EQ(0, filter.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(nullptr, filter.GetOutputDataSync());
    EXPECT_STREQ("Gain", filter.GetInfo().GetName());
}

TEST(TMidSideFromStereoFilter, SetParamsValuesSplitsOffTheCenter)
{
    CMidSideGain filter;
    Ready(filter, false);
    const float values[] = {30.0f, -6.0f, 0.0f};
    filter.SetParamsValues(CParamsValues(3, values));
    // The expected value has to be written as this product. In single precision 30.0f * 0.01f
    // rounds to about 0.29999998, one step below 0.3f, so the literal 0.3f would fail the exact
    // comparison.
    EXPECT_EQ(30.0f * 0.01f, filter.GetCenterRamp(0));
    // -6 dB is a factor of about 0.501 and 0 dB is exactly 1, so exchanged mid and side gains
    // would show up in these two lines.
    EXPECT_EQ(FromdB(-6.0f), filter.GetInner().GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(1.0f, filter.GetInner().GetRight().GetGainCoefficient(0));

    // Over three inner parameters per channel: the mid filter gets 1 to 3, the side one 4 to 6.
    CMidSideProbe probe;
    Ready(probe, false);
    const float seven[] = {10.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    probe.SetParamsValues(CParamsValues(7, seven));
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f, 3.0f}), probe.GetInner().GetLeft().applied.back());
    EXPECT_EQ((std::vector<float>{4.0f, 5.0f, 6.0f}), probe.GetInner().GetRight().applied.back());
    EXPECT_EQ(10.0f * 0.01f, probe.GetCenterRamp(0));
}

TEST(TMidSideFromStereoFilter, AmbrelNumbersCenter30MidMinus6SideZero)
{
    CMidSideGain filter;
    Ready(filter, true);
    // With l = 1, r = 0 and h = 0.3, mid is 0.7 / 2 * 0.501187 = 0.175416 and side is -1.3 / 2 =
    // -0.65. Decoding gives left = (0.7 * 0.175416 + 1.3 * 0.65) / 1.09 = 0.88788 and right =
    // (-0.7 * 0.65 + 1.3 * 0.175416) / 1.09 = -0.20822, the numbers expected below.
    CChannels in(2, 4);
    in.samples[0].assign(4, 1.0f);
    in.samples[1].assign(4, 0.0f);
    CChannels out(2, 4);

    // Once through SetParamsValues, once as the first value set of a block.
    const float values[] = {30.0f, -6.0f, 0.0f};
    filter.SetParamsValues(CParamsValues(3, values));
    filter.Process(Block(&in, &out, 4));
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_NEAR(0.887881458, out.samples[0][n], 1e-6) << n;
        EXPECT_NEAR(-0.20822002, out.samples[1][n], 1e-6) << n;
    }

    CMidSideGain other;
    Ready(other, true);
    CDynamicParamsVariations start = Sets({{30.0f, -6.0f, 0.0f}});
    CChannels out2(2, 4);
    other.Process(Block(&in, &out2, 4, &start));
    // There is no tolerance here: a start set has to lead to the same float values as a
    // SetParamsValues call made before the block.
    EXPECT_EQ(out.samples, out2.samples);
}

TEST(TMidSideFromStereoFilter, CenterZeroWithUnityGainsGivesBackTheInput)
{
    CMidSideGain filter;
    Ready(filter, true);
    const int n = 64;
    CChannels in(2, n);
    for (int i = 0; i < n; ++i)
    {
        in.samples[0][i] = std::sin(0.1f * i);
        in.samples[1][i] = 0.5f * std::cos(0.37f * i) - 0.25f;
    }
    CChannels out(2, n);
    // No values were set, so the defaults from Ready apply. For l = 0.5 and r = 0.25, mid is 0.375
    // and side is -0.125; decoding returns 0.375 + 0.125 = 0.5 on the left and 0.375 - 0.125 =
    // 0.25 on the right.
    filter.Process(Block(&in, &out, n));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(in.samples[c][i], out.samples[c][i], 1e-6) << c << ", " << i;
}

TEST(TMidSideFromStereoFilter, FullCentersMakeMidAndSideTheChannelsThemselves)
{
    struct Case
    {
        float center;
        std::vector<float> mid;  // expected inner channel 0
        std::vector<float> side; // expected inner channel 1
    };
    // For the first sample, l = 1 and r = 0.75, center 0 gives mid = 1.75 / 2 = 0.875 and side =
    // -0.25 / 2 = -0.125. The samples are binary fractions that float holds exactly, and 100 *
    // 0.01f rounds to exactly 1, so the inner inputs can be compared without a tolerance. New
    // samples should keep to such fractions.
    const std::vector<float> l = {1.0f, -0.5f, 0.25f};
    const std::vector<float> r = {0.75f, 2.0f, -1.0f};
    const Case cases[] = {
        {100.0f, r, {-1.0f, 0.5f, -0.25f}}, // mid = right, side = -left
        {-100.0f, l, r},                    // mid = left, side = right
        {0.0f, {0.875f, 0.75f, -0.375f}, {-0.125f, 1.25f, -0.625f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.center);
        CMidSideProbe probe;
        Ready(probe, false);
        std::vector<float> values(7, 0.0f);
        values[0] = c.center;
        probe.SetParamsValues(CParamsValues(7, values.data()));
        CChannels in(2, 3);
        in.samples = {l, r};
        CChannels out(2, 3);
        probe.Process(Block(&in, &out, 3));
        EXPECT_EQ(c.mid, probe.GetInner().GetLeft().inputs[0]);
        EXPECT_EQ(c.side, probe.GetInner().GetRight().inputs[0]);
        // The probes pass through: decoding gives back left and right.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(l[i], out.samples[0][i], 1e-6) << i;
            EXPECT_NEAR(r[i], out.samples[1][i], 1e-6) << i;
        }
    }
}

TEST(TMidSideFromStereoFilter, TheCenterRampsIdenticallyInEncodingAndDecoding)
{
    struct Case
    {
        const char* name;
        CSets sets; // Center, Gain (M), Gain (S)
    };
    // The gain columns are zero in every row after the first, so the reference can use the gains
    // of row 0 for the whole block. A case with moving gains would need them advanced per sample
    // in the loop below as well.
    const Case cases[] = {
        {"linear", {{-50.0f, -6.0f, 3.0f}, {10.0f, 0.0f, 0.0f}}},
        {"with a second difference", {{20.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f}}},
        {"constant", {{40.0f, 6.0f, -6.0f}}},
    };
    const int n = 8;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMidSideGain filter;
        Ready(filter, true);
        CChannels in(2, n);
        for (int i = 0; i < n; ++i)
        {
            in.samples[0][i] = 0.1f * float(i + 1);
            in.samples[1][i] = -0.3f + 0.05f * float(i);
        }
        CChannels out(2, n);
        CDynamicParamsVariations variations = Sets(c.sets);
        filter.Process(Block(&in, &out, n, &variations));

        float h = c.sets[0][0] * 0.01f;
        float d1 = c.sets.size() > 1 ? c.sets[1][0] * 0.01f : 0.0f;
        const float d2 = c.sets.size() > 2 ? c.sets[2][0] * 0.01f : 0.0f;
        for (int i = 0; i < n; ++i)
        {
            SCOPED_TRACE(i);
            float left = 0.0f;
            float right = 0.0f;
            Reference(in.samples[0][i], in.samples[1][i], h, FromdB(c.sets[0][1]), FromdB(c.sets[0][2]), left, right);
            EXPECT_NEAR(left, out.samples[0][i], 1e-6);
            EXPECT_NEAR(right, out.samples[1][i], 1e-6);
            // The step changes before it is added. With 0.2, -0.05 and 0.025 the center runs 0.2,
            // 0.175, 0.175, 0.2; the opposite order would give 0.15 as the second value.
            if (c.sets.size() > 2)
                d1 += d2;
            if (c.sets.size() > 1)
                h += d1;
        }
        // After a block the ramp rests at the value for the sample that would come next: the
        // linear case ends at -0.5 + 8 * 0.1 = 0.3. The comparison is exact, so h has to be built
        // by repeated addition as above, since a single multiplication could round differently.
        EXPECT_EQ(h, filter.GetCenterRamp(0));
    }
}

// Taking out the center column can leave a last set of nothing but zeros, and that set is dropped.
// In the first case the inner filter therefore sees one constant set rather than a ramp with step
// zero. In the second case A still steps by 0.5, so both sets stay.
TEST(TMidSideFromStereoFilter, TheInnerFilterGetsTheVariationsWithoutTheCenterTrimmed)
{
    struct Case
    {
        const char* name;
        bool extraLast;
        CSets sets;
        CSets left; // what the mid probe sees: A, B, C of the mid channel
    };
    // Inner list (7): A (L), B (L), C (L), A (R), B (R), C (R); Center first or last.
    const Case cases[] = {
        {"only the center moves", false, {{10, 1, 2, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 0, 0}}, {{1, 2, 3}}},
        {"the mid gain moves", false, {{10, 1, 2, 3, 4, 5, 6}, {0, 0.5f, 0, 0, 0, 0, 0}}, {{1, 2, 3}, {0.5f, 0, 0}}},
        {"center last", true, {{1, 2, 3, 4, 5, 6, 10}, {0, 0, 0.5f, 0, 0, 0, 1}}, {{1, 2, 3}, {0, 0, 0.5f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMidSideProbe probe(c.extraLast);
        Ready(probe, false);
        CDynamicParamsVariations variations = Sets(c.sets);
        CChannels in(2, 4, 0.5f);
        CChannels out(2, 4);
        probe.Process(Block(&in, &out, 4, &variations));
        // One Process call has to arrive as one recorded block. ASSERT leaves the test here
        // otherwise, before element 0 of an empty record could be read.
        ASSERT_EQ(1u, probe.GetInner().GetLeft().variations.size());
        EXPECT_EQ(c.left, probe.GetInner().GetLeft().variations[0]);
    }
}

TEST(TMidSideFromStereoFilter, WithTheCenterLastTheInnerFilterGetsTheLeadingValues)
{
    CMidSideGain filter(true);
    EXPECT_EQ((std::vector<std::string>{"Gain (M)", "Gain (S)", "Center"}), Names(filter.GetInputParamsInfo()));
    EXPECT_EQ(2, filter.GetCenterIndex());
    EXPECT_TRUE(filter.IsExtraLast());
    Ready(filter, true);
    EXPECT_EQ(0.0f, filter.GetCenterRamp(0));
    // The center is now at index 2, and the two gains keep the positions they have in the inner
    // filter. Mixed-up positions would be plain to see, as -40 read as a gain is a factor of 0.01
    // while as a center it is -0.4.
    const float values[] = {-6.0f, 6.0f, -40.0f};
    filter.SetParamsValues(CParamsValues(3, values));
    EXPECT_EQ(-40.0f * 0.01f, filter.GetCenterRamp(0));
    EXPECT_EQ(FromdB(-6.0f), filter.GetInner().GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(FromdB(6.0f), filter.GetInner().GetRight().GetGainCoefficient(0));
}

TEST(TMidSideFromStereoFilter, ABlockWithTooFewStreamsIsLeftAlone)
{
    CMidSideGain filter;
    Ready(filter, true);
    CChannels twoIn(2, 4, 1.0f);
    CChannels oneIn(1, 4, 1.0f);
    // The outputs start at 7.0 so that a write of processed samples or of silence would show.
    // Encoding and decoding each need both channels, so with fewer than two streams on either side
    // the whole block is skipped rather than one channel of it, and ProcessSilence returns false.
    CChannels twoOut(2, 4, 7.0f);
    CChannels oneOut(1, 4, 7.0f);
    filter.Process(Block(&oneIn, &twoOut, 4));
    EXPECT_EQ(std::vector<float>(4, 7.0f), twoOut.samples[0]);
    EXPECT_EQ(std::vector<float>(4, 7.0f), twoOut.samples[1]);
    filter.Process(Block(&twoIn, &oneOut, 4));
    EXPECT_EQ(std::vector<float>(4, 7.0f), oneOut.samples[0]);
    EXPECT_FALSE(filter.ProcessSilence(Block(nullptr, &oneOut, 4)));
    EXPECT_EQ(std::vector<float>(4, 7.0f), oneOut.samples[0]);
    filter.Process(Block(nullptr, &twoOut, 4));
    EXPECT_EQ(std::vector<float>(4, 7.0f), twoOut.samples[0]);
}

TEST(TMidSideFromStereoFilter, SilenceRunsTheInnerFilterAndDecodesItsOutput)
{
    TMidSideFromStereoFilter<TFullStereoFromMonoFilter<CTailedGain>> filter;
    Ready(filter, true);
    CChannels out(2, 8, 5.0f);
    CDynamicParamsVariations start = Sets({{30.0f, -6.0f, 6.0f}});
    // A silent block still has to take in its start set: center and gains are checked below
    // although no input arrived. The 5.0 in the outputs must be replaced by zeros even though the
    // result is false.
    EXPECT_FALSE(filter.ProcessSilence(Block(nullptr, &out, 8, &start)));
    EXPECT_EQ(std::vector<float>(8, 0.0f), out.samples[0]);
    EXPECT_EQ(std::vector<float>(8, 0.0f), out.samples[1]);
    EXPECT_EQ(30.0f * 0.01f, filter.GetCenterRamp(0));
    EXPECT_EQ(FromdB(-6.0f), filter.GetInner().GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(FromdB(6.0f), filter.GetInner().GetRight().GetGainCoefficient(0));

    // A tail on the side filter alone turns the result to true, so the return value follows the
    // inner filter and doesn't depend on the decoded samples.
    filter.GetInner().GetRight().SetTail(100);
    EXPECT_TRUE(filter.ProcessSilence(Block(nullptr, &out, 8, &start)));
}

TEST(TMidSideFromStereoFilter, ACloneHasAFreshCenterAndItsOwnInnerFilter)
{
    CMidSideGain filter;
    Ready(filter, true);
    std::unique_ptr<IFilter> clone(filter.Clone());
    auto* copy = dynamic_cast<CMidSideGain*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(Names(filter.GetInputParamsInfo()), Names(clone->GetInputParamsInfo()));
    EXPECT_EQ(Names(filter.GetOutputCurvesInfo()), Names(clone->GetOutputCurvesInfo()));
    const IConstParamInfo& center = clone->GetInputParamsInfo().GetAt(0);
    const IConstParamInfo& source = filter.GetInputParamsInfo().GetAt(0);
    // The clone needs a center description of its own with the same text and range. Its formatter
    // has to work as well, which the "+12" below shows.
    EXPECT_NE(&source, &center);
    EXPECT_STREQ(source.GetComment(), center.GetComment());
    EXPECT_EQ(source.GetMin(), center.GetMin());
    EXPECT_EQ(source.GetMax(), center.GetMax());
    EXPECT_EQ("+12", Text(center, 12.0f));
    EXPECT_NE(&filter.GetOutputCurves(), &clone->GetOutputCurves());

    const float values[] = {50.0f, 12.0f, -12.0f};
    clone->SetParamsValues(CParamsValues(3, values));
    // 50 * 0.01f happens to round to exactly 0.5f, so the plain literal works here.
    EXPECT_EQ(0.5f, copy->GetCenterRamp(0));
    EXPECT_EQ(FromdB(12.0f), copy->GetInner().GetLeft().GetGainCoefficient(0));
    // The source still stands at its defaults after the clone was changed, which shows that
    // neither the center nor the inner gains are shared.
    EXPECT_EQ(0.0f, filter.GetCenterRamp(0));
    EXPECT_EQ(1.0f, filter.GetInner().GetLeft().GetGainCoefficient(0));
    EXPECT_EQ(1.0f, filter.GetInner().GetRight().GetGainCoefficient(0));

    CMidSideGain last(true);
    std::unique_ptr<IFilter> lastClone(last.Clone());
    EXPECT_EQ((std::vector<std::string>{"Gain (M)", "Gain (S)", "Center"}), Names(lastClone->GetInputParamsInfo()));
}

TEST(TMidSideFromStereoFilter, ReleaseBuffersGivesTheScratchBackAndProcessingStillWorks)
{
    CMidSideGain filter;
    Ready(filter, true);
    // The filter has to work again without another SetSampleRate call. Equal inputs of 0.25 encode
    // to mid 0.25 and side 0, so the last sample must decode to 0.25 on both channels.
    filter.ReleaseBuffers();
    CChannels in(2, 16, 0.25f);
    CChannels out(2, 16);
    filter.Process(Block(&in, &out, 16));
    EXPECT_NEAR(0.25f, out.samples[0][15], 1e-7);
    EXPECT_NEAR(0.25f, out.samples[1][15], 1e-7);
}

namespace {

// The layouts differ in which input samples a write destroys before they are read. In kShifted,
// writing output sample i overwrites input sample i + 1 of the same channel, so a simple loop over
// the samples would go on to read its own results.
enum ELayout
{
    kApart,
    kInPlace,
    kExchanged, // left written over the right input and right over the left one
    kShifted,   // each output one sample after its input: the buffers overlap
    kOneOutput, // both outputs one buffer, apart from the inputs
    kOneBuffer, // both inputs and both outputs one buffer
};

/// The two inputs and two outputs of a block over memory of its own: a buffer per channel
/// (stride 1) or the two channels interleaved (stride 2), the outputs placed by the layout.
struct CLaidOutBlock
{
    // The memory holds two regions of two channels with n + 1 frames each. The spare frame is for
    // kShifted, whose outputs cover frames 1 to n.
    CLaidOutBlock(ELayout layout, int stride, int n)
        : layout(layout), stride(stride), n(n), memory(4 * (n + 1), 9.0f), inputs(new CAudioStream[2]),
          outputs(new CAudioStream[2]), inputVector(2, inputs, true), outputVector(2, outputs, true)
    {
        for (int c = 0; c < 2; ++c)
        {
            inputs[c].SetBuffer(Input(c), n * stride, stride);
            outputs[c].SetBuffer(Output(c), n * stride, stride);
        }
    }

    float* At(int region, int channel, int frame)
    {
        // For n = 7, channel 1 starts at offset 8 with stride 1 and at offset 1 with stride 2,
        // where its next frame is at 3. Both arrangements fill the same 16 floats, so region 1
        // starts at 16 either way.
        const int offset = stride == 1 ? channel * (n + 1) + frame : channel + 2 * frame;
        return memory.data() + region * 2 * (n + 1) + offset;
    }
    float* Input(int c) { return At(0, layout == kOneBuffer ? 0 : c, 0); }
    float* Output(int c)
    {
        switch (layout)
        {
            case kApart:
                return At(1, c, 0);
            case kInPlace:
                return At(0, c, 0);
            case kExchanged:
                return At(0, 1 - c, 0);
            case kShifted:
                return At(0, c, 1);
            case kOneOutput:
                return At(1, 0, 0);
            case kOneBuffer:
                return At(0, 0, 0);
        }
        return nullptr;
    }

    // With kOneBuffer both inputs are the same memory, so r overwrites l and both channels read r.
    // This happens for either stride, so the two blocks stay comparable.
    void Fill(const std::vector<float>& l, const std::vector<float>& r)
    {
        for (int i = 0; i < n; ++i)
        {
            Input(0)[i * stride] = l[i];
            Input(1)[i * stride] = r[i];
        }
    }
    /// The bits of output channel c.
    std::vector<uint32_t> Bits(int c)
    {
        // Comparing bit patterns tells 0.0 from -0.0, which a float comparison treats as equal.
        std::vector<uint32_t> bits(n);
        for (int i = 0; i < n; ++i)
            std::memcpy(&bits[i], Output(c) + i * stride, sizeof(float));
        return bits;
    }
    CProcessBlock Block(const IParamsVariations* variations)
    {
        return CProcessBlock{&inputVector, &outputVector, n, variations, nullptr};
    }

    ELayout layout;
    int stride;
    int n;
    // The streams point into this vector, so it has to keep its size once the constructor has run.
    std::vector<float> memory;
    // The two arrays are declared before the stream vectors because members are initialised in
    // declaration order and the vectors receive these pointers.
    CAudioStream* inputs;
    CAudioStream* outputs;
    CAudioStreams inputVector;
    CAudioStreams outputVector;
};

} // namespace

// A block without value sets over contiguous streams runs as one pass; interleaved streams still
// take the encoding, the inner gains and the decoding one after the other, as before. Both must
// give every sample the same bits and leave the same state for the next block.
TEST(TMidSideFromStereoFilter, ASteadyBlockInOnePassGivesTheBitsAndStateOfTheThreePasses)
{
    const float centers[] = {-100.0f, -30.0f, 0.0f, 30.0f, 100.0f};
    const float gains[][2] = {{-6.0f, 3.0f}, {0.0f, 0.0f}, {12.5f, -60.0f}};
    const int lengths[] = {1, 7, 8, 9, 33, 512};
    const ELayout layouts[] = {kApart, kInPlace, kExchanged, kShifted, kOneOutput, kOneBuffer};
    const char* const layoutNames[] = {"apart", "in place", "exchanged", "shifted", "one output buffer", "one buffer"};
    // Each of the 540 combinations builds its own filters and memory, so no state passes from one
    // to the next.
    for (float center : centers)
        for (const auto& gain : gains)
            for (int n : lengths)
                for (ELayout layout : layouts)
                {
                    SCOPED_TRACE(testing::Message() << "center " << center << ", gains " << gain[0] << " and "
                                                    << gain[1] << ", " << n << " samples, " << layoutNames[layout]);
                    std::vector<float> l(n);
                    std::vector<float> r(n);
                    // The seed depends on length and layout, so a failing case repeats with the
                    // same samples. Shifting by 8 leaves 24 bits, which float holds exactly; l
                    // runs from -1 to just under 1 and r from -2 to just under 2.
                    unsigned state = 977u * unsigned(n) + unsigned(layout);
                    for (int i = 0; i < n; ++i)
                    {
                        state = state * 1664525u + 1013904223u;
                        l[i] = float(state >> 8) / float(1 << 23) - 1.0f;
                        state = state * 1664525u + 1013904223u;
                        r[i] = float(state >> 8) / float(1 << 22) - 2.0f;
                    }
                    CMidSideGain onePass;
                    CMidSideGain threePasses;
                    CLaidOutBlock contiguous(layout, 1, n);
                    CLaidOutBlock interleaved(layout, 2, n);
                    CChannels silent(2, n);
                    const float values[] = {center, gain[0], gain[1]};
                    for (CMidSideGain* filter : {&onePass, &threePasses})
                    {
                        Ready(*filter, true);
                        filter->SetParamsValues(CParamsValues(3, values));
                        // Skipped silence counts samples, which the block clears.
                        filter->ProcessSilence(DspTest::Block(nullptr, &silent, n));
                    }
                    contiguous.Fill(l, r);
                    interleaved.Fill(l, r);
                    onePass.Process(contiguous.Block(nullptr));
                    // This object has three parameters but no sets, and it has to act like the
                    // null pointer given to the other filter.
                    CDynamicParamsVariations none(0, 3);
                    threePasses.Process(interleaved.Block(&none));
                    for (int c = 0; c < 2; ++c)
                        EXPECT_EQ(interleaved.Bits(c), contiguous.Bits(c)) << "channel " << c;
                    // The silent block has raised these counts, so a single pass that failed to
                    // reset them would leave a non-zero value here.
                    EXPECT_EQ(0, onePass.GetInner().GetLeft().GetSilentSamples());
                    EXPECT_EQ(0, onePass.GetInner().GetRight().GetSilentSamples());
                    EXPECT_EQ(threePasses.GetCenterRamp(0), onePass.GetCenterRamp(0));

                    // The next block ramps the center and both gains from where this one left them.
                    CDynamicParamsVariations ramp = Sets({{center * 0.5f, gain[1], gain[0]}, {0.1f, 0.05f, -0.05f}});
                    // The second block starts at half the center with the gains exchanged: center
                    // 30 begins at h = 0.15 and grows by 0.001 per sample. The channels are
                    // exchanged too, so the block doesn't repeat the first one's input.
                    contiguous.Fill(r, l);
                    interleaved.Fill(r, l);
                    onePass.Process(contiguous.Block(&ramp));
                    threePasses.Process(interleaved.Block(&ramp));
                    for (int c = 0; c < 2; ++c)
                        EXPECT_EQ(interleaved.Bits(c), contiguous.Bits(c)) << "ramp, channel " << c;
                    EXPECT_EQ(threePasses.GetCenterRamp(0), onePass.GetCenterRamp(0));
                }
}
