/*
 * Tests a float parameter together with its taper, its display delegate and the automation
 * delegate. The taper maps real values to the 0 to 1 scale on which the host talks, and the
 * display turns them into text and back. With a delegate set, a change goes out as touch, request
 * and release, and the value is stored when UpdateNormalizedValue brings the answer. The logs
 * compare whole call sequences, so both the order and the absence of calls are tested.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAXTestSupport.h"
#include "aaxplugin/AAXExtParameter.h"
#include "aaxplugin/AAXExtString.h"
#include "aaxplugin/CAAXPluginDisplayDelegate.h"
#include "platform/aax/AAX_CLinearTaperDelegate.h"

using namespace OrvexExt::AAXPlugin;
using AAXTest::CLoggingDelegate;

namespace {

using TStrings = std::vector<std::string>;

/// A float parameter "P1" over [min, max] printed "%+.1f dB".
std::unique_ptr<AAXExtParameter<float>> MakeParameter(float minimum, float maximum, float defaultValue,
                                                      const char* name = "Gain")
{
    auto info = AAXTest::GainInfo();
    const CAAXPluginDisplayDelegate display(info->GetValueToText());
    const AAX_CLinearTaperDelegate<float, -1> taper(minimum, maximum);
    // The info, the taper and the display all end with this function, so the tests rely on the
    // parameter holding its own copies.
    return std::make_unique<AAXExtParameter<float>>("P1", AAXExtString(name), defaultValue, taper, display, true);
}

float ValueOf(const AAX_IParameter& parameter)
{
    // The start value lies outside the ranges used here, so a getter that writes nothing cannot
    // pass for a real value.
    float value = -999.0f;
    EXPECT_TRUE(parameter.GetValueAsFloat(&value));
    return value;
}

} // namespace

TEST(AAXExtParameter, ConstructionConstrainsTheValueButKeepsTheDefault)
{
    // The default of 80 lies above the maximum, so the current value is clamped to 60 and the
    // normalised default comes out as 1.0.
    auto parameter = MakeParameter(-60.0f, 60.0f, 80.0f);
    EXPECT_EQ(ValueOf(*parameter), 60.0f);
    EXPECT_DOUBLE_EQ(parameter->GetNormalizedDefaultValue(), 1.0);
    EXPECT_EQ(parameter->GetNumberOfSteps(), 0u);
    EXPECT_EQ(parameter->GetType(), AAX_eParameterType_Continuous);
    EXPECT_EQ(parameter->GetOrientation(), AAX_eParameterOrientation_Default);

    auto longID = std::make_unique<AAXExtParameter<float>>("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", AAXExtString("x"),
                                                           0.0f, AAX_CLinearTaperDelegate<float, -1>(0, 1),
                                                           CAAXPluginDisplayDelegate(nullptr), false);
    // The ID given has 36 characters, of which the first 31 are kept.
    EXPECT_STREQ(longID->Identifier(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    EXPECT_FALSE(longID->Automatable());
}

TEST(AAXExtParameter, StepValuesRoundToTheNearestStep)
{
    struct Case
    {
        uint32_t steps;
        double normalized;
        uint32_t step;
    };
    // The step is the normalised value times steps minus one, rounded: 0.34 with 11 steps gives
    // 3.4 and so step 3, while 0.5 with 2 steps rounds up to 1. With one step or none the answer
    // is 0.
    const Case cases[] = {{2, 0.49, 0}, {2, 0.5, 1}, {2, 1.0, 1}, {11, 0.34, 3},
                          {11, 0.0, 0}, {1, 1.0, 0}, {0, 0.7, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.steps) + " steps at " + std::to_string(c.normalized));
        auto parameter = MakeParameter(0.0f, 1.0f, 0.0f);
        parameter->SetNumberOfSteps(c.steps);
        parameter->SetNormalizedValue(c.normalized);
        EXPECT_EQ(parameter->GetStepValue(), c.step);
    }
}

TEST(AAXExtParameter, SetStepValueMovesToTheStepAndIgnoresTooFewSteps)
{
    auto parameter = MakeParameter(0.0f, 10.0f, 0.0f);
    parameter->SetNumberOfSteps(11);
    // Eleven steps over 0 to 10 lie 1.0 apart, so step 4 is 4 / 10 of the range, which is 4.0.
    parameter->SetStepValue(4);
    EXPECT_EQ(ValueOf(*parameter), 4.0f);
    // A step past the end is limited to the last one, step 10.
    parameter->SetStepValue(99);
    EXPECT_EQ(ValueOf(*parameter), 10.0f);
    // With a single step there is no distance to divide by, so the call is ignored and the value
    // stays at 10 instead of moving to the minimum.
    parameter->SetNumberOfSteps(1);
    parameter->SetStepValue(0);
    EXPECT_EQ(ValueOf(*parameter), 10.0f);
}

TEST(AAXExtParameter, ShortenedNamesPickTheLongestThatFitsAndNeverExceedTheLength)
{
    auto parameter = MakeParameter(0.0f, 1.0f, 0.0f, "Abcdefgh");
    parameter->AddShortenedName(AAXExtString("Abc"));
    // This name is as long as the next one. The expected results show that of two names with equal
    // length the one added later is answered.
    parameter->AddShortenedName(AAXExtString("Xbcde"));
    parameter->AddShortenedName(AAXExtString("Abcde"));
    struct Case
    {
        int32_t length;
        const char* name;
    };
    // Length 2: every stored name is longer, so the shortest one is cut.
    const Case cases[] = {{8, "Abcdefgh"}, {20, "Abcdefgh"}, {6, "Abcde"}, {5, "Abcde"},
                          {4, "Abc"},      {3, "Abc"},       {2, "Ab"},    {0, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        EXPECT_STREQ(parameter->ShortenedName(c.length).Get(), c.name);
    }
    // Now only the full name is left, and it is cut to the three characters asked for.
    parameter->ClearShortenedNames();
    EXPECT_STREQ(parameter->ShortenedName(3).Get(), "Abc");
}

TEST(AAXExtParameter, ANameWithAlternativesAnswersTheLongestFittingAlternative)
{
    auto parameter = MakeParameter(0.0f, 1.0f, 0.0f, "Gain\nGn\nG");
    struct Case
    {
        int32_t length;
        const char* name;
    };
    // The whole text has nine characters counting the line breaks, so length 10 returns it
    // unsplit. Below that the parts compete: length 3 is too short for "Gain" and yields "Gn".
    const Case cases[] = {{10, "Gain\nGn\nG"}, {4, "Gain"}, {3, "Gn"}, {2, "Gn"}, {1, "G"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        EXPECT_STREQ(parameter->ShortenedName(c.length).Get(), c.name);
    }
}

TEST(AAXExtParameter, ValueTextsAreCutToTheLimit)
{
    auto parameter = MakeParameter(-60.0f, 60.0f, 0.0f);
    AAXExtString text;
    EXPECT_TRUE(parameter->GetValueString(&text));
    EXPECT_STREQ(text.Get(), "+0.0 dB");
    // The limit counts characters and cuts without regard to meaning, so "+0.0 dB" becomes "+0.".
    EXPECT_TRUE(parameter->GetValueString(3, &text));
    EXPECT_STREQ(text.Get(), "+0.");
    EXPECT_TRUE(parameter->GetValueString(0, &text));
    EXPECT_STREQ(text.Get(), "");
    EXPECT_TRUE(parameter->GetStringFromNormalizedValue(1.0, text));
    EXPECT_STREQ(text.Get(), "+60.0 dB");
    // A quarter of the way from -60 to 60 is -30, printed as "-30.0 dB" and then cut to four
    // characters.
    EXPECT_TRUE(parameter->GetStringFromNormalizedValue(0.25, 4, text));
    EXPECT_STREQ(text.Get(), "-30.");
}

TEST(AAXExtParameter, TextsSetAndConvertValues)
{
    auto parameter = MakeParameter(-60.0f, 60.0f, 0.0f);
    double normalized = -1.0;
    // An out-of-range number returns false yet still writes the clamped result, here 1.0. A text
    // without a number also returns false but leaves the output alone, which is why the variable
    // is reset to -1 before "loud".
    EXPECT_FALSE(parameter->GetNormalizedValueFromString(AAXExtString("100"), &normalized));
    EXPECT_EQ(normalized, 1.0);
    EXPECT_TRUE(parameter->GetNormalizedValueFromString(AAXExtString("-30"), &normalized));
    EXPECT_EQ(normalized, 0.25);
    normalized = -1.0;
    EXPECT_FALSE(parameter->GetNormalizedValueFromString(AAXExtString("loud"), &normalized));
    EXPECT_EQ(normalized, -1.0);

    EXPECT_TRUE(parameter->SetValueFromString(AAXExtString("7.5 dB")));
    EXPECT_EQ(ValueOf(*parameter), 7.5f);
    EXPECT_FALSE(parameter->SetValueFromString(AAXExtString("dB")));
    EXPECT_EQ(ValueOf(*parameter), 7.5f);
    // Setting is more lenient than converting: a number far beyond the float range is accepted and
    // ends at the maximum.
    EXPECT_TRUE(parameter->SetValueFromString(AAXExtString("1e300")));
    EXPECT_EQ(ValueOf(*parameter), 60.0f);
}

TEST(AAXExtParameter, OnlyTheFloatAccessorsWork)
{
    auto parameter = MakeParameter(0.0f, 1.0f, 0.5f);
    // The start values differ from what the parameter could deliver, so the checks below show that
    // the refused getters leave their outputs untouched.
    bool b = true;
    int32_t i = 7;
    double d = 7.0;
    EXPECT_FALSE(parameter->GetValueAsBool(&b));
    EXPECT_FALSE(parameter->GetValueAsInt32(&i));
    EXPECT_FALSE(parameter->GetValueAsDouble(&d));
    EXPECT_FALSE(parameter->SetValueWithBool(false));
    EXPECT_FALSE(parameter->SetValueWithInt32(0));
    EXPECT_FALSE(parameter->SetValueWithDouble(0.0));
    EXPECT_TRUE(b);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(d, 7.0);
    EXPECT_EQ(ValueOf(*parameter), 0.5f);
    EXPECT_TRUE(parameter->SetValueWithFloat(0.25f));
    EXPECT_EQ(ValueOf(*parameter), 0.25f);
}

TEST(AAXExtParameter, AChangeGoesToTheHostAsARequestAndIsStoredWhenTheHostAnswers)
{
    CLoggingDelegate host;
    auto parameter = MakeParameter(-60.0f, 60.0f, 0.0f);
    parameter->SetAutomationDelegate(&host);
    parameter->SetValue(30.0f);
    // The request alone changes nothing; the parameter keeps its old value until the host answers.
    EXPECT_EQ(ValueOf(*parameter), 0.0f);
    parameter->UpdateNormalizedValue(0.75);
    EXPECT_EQ(ValueOf(*parameter), 30.0f);
    // A second, equal answer is neither stored nor posted, so the log holds a single "current P1
    // 0.75".
    parameter->UpdateNormalizedValue(0.75);
    // The value is clamped to 60 before it is sent, hence the request for 1. No answer follows in
    // this test.
    parameter->SetValue(100.0f);
    EXPECT_EQ(host.log, (TStrings{"register P1", "touch P1", "request P1 0.75", "release P1", "current P1 0.75",
                                  "touch P1", "request P1 1", "release P1"}));
    parameter.reset();
    EXPECT_EQ(host.log.back(), "unregister P1");
}

TEST(AAXExtParameter, AHostThatRefusesRequestsGetsTheValueStoredDirectly)
{
    // This delegate answers each call with an error, including the registration. Since no answer
    // to the request can be expected, the parameter stores -30 at once and posts it as its current
    // value.
    CLoggingDelegate host(AAX_ERROR_NULL_OBJECT);
    auto parameter = MakeParameter(-60.0f, 60.0f, 0.0f);
    parameter->SetAutomationDelegate(&host);
    parameter->SetValue(-30.0f);
    EXPECT_EQ(ValueOf(*parameter), -30.0f);
    EXPECT_EQ(host.log, (TStrings{"register P1", "touch P1", "request P1 0.25", "release P1", "current P1 0.25"}));
}

TEST(AAXExtParameter, ANewTaperLeavesTheParameterDirtyUntilTheHostAnswers)
{
    CLoggingDelegate host;
    auto parameter = MakeParameter(-60.0f, 60.0f, 30.0f);
    parameter->SetAutomationDelegate(&host);
    AAX_CLinearTaperDelegate<float, -1> wider(-90.0f, 90.0f);
    // Preserving keeps the real value 30, so its normalised position moves from 0.75 to (30 + 90)
    // / 180, about 0.667, and the host has to be told by a request.
    parameter->SetTaperDelegate(wider, true);
    EXPECT_EQ(ValueOf(*parameter), 30.0f);
    // The answer carries the unchanged value; because the parameter is dirty it is stored and posted.
    const double normalized = 120.0 / 180.0;
    parameter->UpdateNormalizedValue(normalized);
    parameter->UpdateNormalizedValue(normalized);
    char request[64];
    // The logging delegate prints with the same "%g", so the rounded digits of the two texts
    // agree.
    std::snprintf(request, sizeof request, "request P1 %g", normalized);
    char current[64];
    std::snprintf(current, sizeof current, "current P1 %g", normalized);
    EXPECT_EQ(host.log, (TStrings{"register P1", "touch P1", request, "release P1", current}));

    // Without preserving, the normalised position stays and the real value follows the range.
    AAX_CLinearTaperDelegate<float, -1> unit(0.0f, 1.0f);
    parameter->SetTaperDelegate(unit, false);
    EXPECT_FLOAT_EQ(ValueOf(*parameter), static_cast<float>(normalized));
}

TEST(AAXExtParameter, DefaultsAndNaNsPostNothing)
{
    CLoggingDelegate host;
    auto parameter = MakeParameter(-60.0f, 60.0f, 0.0f);
    parameter->SetAutomationDelegate(&host);
    parameter->SetNormalizedDefaultValue(0.75);
    EXPECT_EQ(parameter->GetNormalizedDefaultValue(), 0.75);
    // A NaN is dropped on both ways in, from the plug-in and from the host, before it can be
    // stored or posted.
    parameter->SetValue(std::nanf(""));
    parameter->UpdateNormalizedValue(std::nan(""));
    EXPECT_EQ(ValueOf(*parameter), 0.0f);
    EXPECT_EQ(host.log, (TStrings{"register P1"}));
    parameter->SetToDefaultValue();
    EXPECT_EQ(host.log.back(), "release P1");
    // Entry 0 is the registration and entry 1 the touch, so the request is entry 2.
    EXPECT_EQ(host.log[2], "request P1 0.75");
}

TEST(AAXExtParameter, ChangingTheDelegateUnregistersFromTheOldOne)
{
    CLoggingDelegate first;
    CLoggingDelegate second;
    auto parameter = MakeParameter(0.0f, 1.0f, 0.0f);
    parameter->SetAutomationDelegate(&first);
    parameter->SetAutomationDelegate(&second);
    parameter->SetAutomationDelegate(nullptr);
    // Without a delegate the touch goes nowhere, and destroying the parameter afterwards must not
    // unregister it a second time.
    parameter->Touch();
    parameter.reset();
    EXPECT_EQ(first.log, (TStrings{"register P1", "unregister P1"}));
    EXPECT_EQ(second.log, (TStrings{"register P1", "unregister P1"}));
}

TEST(CAAXPluginDisplayDelegate, ParsesTheLeadingNumberAndClonesItsConverter)
{
    auto info = AAXTest::GainInfo();
    std::unique_ptr<CAAXPluginDisplayDelegate> clone;
    {
        // The original display ends with this block, so the clone has to work without it.
        CAAXPluginDisplayDelegate display(info->GetValueToText());
        clone.reset(display.Clone());
    }
    AAXExtString text;
    EXPECT_TRUE(clone->ValueToString(-6.0f, &text));
    EXPECT_STREQ(text.Get(), "-6.0 dB");
    // A null output text is tolerated and still counts as success.
    EXPECT_TRUE(clone->ValueToString(1.0f, nullptr));
    float value = 5.0f;
    EXPECT_TRUE(clone->StringToValue(AAXExtString(" -12.25dB"), &value));
    EXPECT_EQ(value, -12.25f);
    EXPECT_FALSE(clone->StringToValue(AAXExtString("dB"), &value));
    EXPECT_EQ(value, -12.25f);

    CAAXPluginDisplayDelegate none(nullptr);
    text.Set("kept");
    // Without a converter the call reports success but leaves the text as it was.
    EXPECT_TRUE(none.ValueToString(1.0f, 3, &text));
    EXPECT_STREQ(text.Get(), "kept");
}
