/*
 * Tests the adapters that stand between the plug-in's own parameter objects and the AAX
 * parameters, with a logging delegate as the host. Build creates one adapter per description, and
 * constructing a CAAXPluginParameter over an adapter attaches the two. Edits then travel from the
 * adapter through the parameter to the host, and host answers travel back through
 * UpdateNormalizedValue. Changes from the audio thread are stored at once, but listeners hear of
 * them only through a later NotifyChange.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAXTestSupport.h"
#include "aaxplugin/AAXExtAutomationDelegate.h"
#include "aaxplugin/AAXExtString.h"
#include "aaxplugin/CAAXPluginConstParamsAdapter.h"
#include "aaxplugin/CAAXPluginParameter.h"
#include "aaxplugin/CAAXPluginParamsAdapter.h"

using namespace OrvexExt::AAXPlugin;
using AAXTest::CDescriptions;
using AAXTest::CEventCounter;
using AAXTest::CLoggingDelegate;

namespace {

using TStrings = std::vector<std::string>;

/// Inputs Bypass and Gain, adapters built and an AAX parameter over each, as the effect's
/// initialisation leaves them, talking to a logging host.
class CTwoInputs : public ::testing::Test
{
protected:
    CTwoInputs()
    {
        descriptions.Add(AAXTest::BypassInfo()).Add(AAXTest::GainInfo());
        inputs.Build(descriptions, 0);
        // Build named this adapter "P0". The new ID is set before the parameter is constructed,
        // because the parameter takes its identifier from the adapter.
        inputs.GetAdapter(0).SetID("MasterBypassID");
        bypass = std::make_unique<CAAXPluginParameter>(inputs.GetAdapter(0), "");
        gain = std::make_unique<CAAXPluginParameter>(inputs.GetAdapter(1), "");
        bypass->SetAutomationDelegate(&host);
        gain->SetAutomationDelegate(&host);
        // Drops the registrations, so each test's log starts with its own calls.
        host.log.clear();
    }

    float Value(const AAX_IParameter& parameter)
    {
        float value = -999.0f;
        parameter.GetValueAsFloat(&value);
        return value;
    }

    // Members are destroyed in reverse order, so the parameters go before the host and the
    // adapters they were built with.
    CDescriptions descriptions;
    CAAXPluginParamsAdapter inputs;
    CLoggingDelegate host;
    std::unique_ptr<CAAXPluginParameter> bypass;
    std::unique_ptr<CAAXPluginParameter> gain;
};

} // namespace

TEST(CAAXPluginParamsAdapter, BuildNumbersTheAdaptersAndStartsThemAtTheirDefaults)
{
    CDescriptions in;
    in.Add(AAXTest::BypassInfo()).Add(AAXTest::GainInfo("Gain L")).Add(AAXTest::GainInfo("Gain R"));
    auto level = AAXTest::GainInfo("Level");
    level->SetDefault(-6.0f);
    CDescriptions out;
    out.Add(std::move(level)).Add(AAXTest::GainInfo("Peak"));

    CAAXPluginParamsAdapter inputs;
    CAAXPluginConstParamsAdapter outputs;
    inputs.Build(in, 0);
    // The second argument is the number of the first ID. Outputs continue after the three inputs
    // and so become P3 and P4, which keeps the IDs unique.
    outputs.Build(out, in.GetCount());
    ASSERT_EQ(inputs.GetCount(), 3);
    ASSERT_EQ(outputs.GetCount(), 2);
    EXPECT_STREQ(inputs.GetAdapter(0).GetID(), "P0");
    EXPECT_STREQ(inputs.GetAdapter(2).GetID(), "P2");
    EXPECT_STREQ(outputs.GetAdapter(0).GetID(), "P3");
    EXPECT_STREQ(outputs.GetAdapter(1).GetID(), "P4");
    EXPECT_EQ(outputs.GetAt(0).GetValue(), -6.0f);
    EXPECT_STREQ(outputs.GetAt(1).GetInfo().GetName(), "Peak");
    EXPECT_STREQ(inputs.GetAtMutable(1).GetObjectInfo().GetName(), "Gain L");

    CDescriptions none;
    // Building again replaces the earlier adapters instead of adding to them.
    inputs.Build(none, 0);
    EXPECT_EQ(inputs.GetCount(), 0);
}

TEST(CAAXPluginParamAdapter, DoesNothingBeforeAParameterIsAttached)
{
    CDescriptions descriptions;
    descriptions.Add(AAXTest::GainInfo());
    CAAXPluginParamsAdapter inputs;
    inputs.Build(descriptions, 1);
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(0);
    CEventCounter changes(adapter.GetValueChangedEvent());
    // Without a parameter all three ways of changing the value are ignored: it stays at the
    // default 0 and no listener is called.
    adapter.SetValue(12.0f);
    adapter.UpdateFromOutput(12.0f);
    adapter.OnHostValueChanged(1.0);
    EXPECT_EQ(adapter.GetValue(), 0.0f);
    EXPECT_EQ(changes.count, 0);
}

TEST_F(CTwoInputs, ParametersTakeTheirPropertiesFromTheDescriptions)
{
    EXPECT_STREQ(bypass->Identifier(), "MasterBypassID");
    EXPECT_STREQ(gain->Identifier(), "P1");
    EXPECT_EQ(bypass->GetNumberOfSteps(), 2u);
    EXPECT_EQ(bypass->GetType(), AAX_eParameterType_Discrete);
    EXPECT_EQ(bypass->GetStepValue(), 0u);
    EXPECT_STREQ(bypass->Name().Get(), "Bypass");
    // A continuous parameter reports the largest uint32_t as its step count.
    EXPECT_EQ(gain->GetNumberOfSteps(), 4294967295u);
    EXPECT_EQ(gain->GetType(), AAX_eParameterType_Continuous);
    EXPECT_EQ(gain->GetNormalizedValue(), 0.5);
    EXPECT_STREQ(gain->ShortenedName(31).Get(), "Gain");
    AAXExtString text;
    bypass->GetValueString(&text);
    EXPECT_STREQ(text.Get(), "Off");

    CDescriptions outs;
    outs.Add(AAXTest::GainInfo("Level"));
    CAAXPluginConstParamsAdapter outputs;
    outputs.Build(outs, 2);
    // The prefix goes in front of the name but not into the ID.
    CAAXPluginParameter level(outputs.GetAdapter(0), "OUT:");
    EXPECT_STREQ(level.Name().Get(), "OUT:Level");
    EXPECT_STREQ(level.Identifier(), "P2");
}

TEST(CAAXPluginParameter, StepCountsFollowTheDescriptionType)
{
    struct Case
    {
        int type;
        float minimum;
        float maximum;
        uint32_t steps;
        AAX_EParameterType kind;
    };
    // Type 1 counts whole numbers: -3 to 4.5 spans 7.5, which gives 7 whole steps plus one, so 8.
    // Types 0 and 3 have two steps whatever their range, and type 2 is continuous.
    const Case cases[] = {{1, 0.0f, 1.0f, 2, AAX_eParameterType_Discrete},
                          {1, -3.0f, 4.5f, 8, AAX_eParameterType_Discrete},
                          {0, 0.0f, 1.0f, 2, AAX_eParameterType_Discrete},
                          {3, 0.0f, 5.0f, 2, AAX_eParameterType_Discrete},
                          {2, 0.0f, 5.0f, 4294967295u, AAX_eParameterType_Continuous}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CDescriptions one;
        one.Add(
            std::make_unique<AAXTest::CParamInfo>(c.type, c.minimum, c.maximum, c.minimum, "x", "", "", nullptr, true));
        CAAXPluginParamsAdapter adapters;
        adapters.Build(one, 0);
        CAAXPluginParameter parameter(adapters.GetAdapter(0), "");
        EXPECT_EQ(parameter.GetNumberOfSteps(), c.steps);
        EXPECT_EQ(parameter.GetType(), c.kind);
    }
}

TEST_F(CTwoInputs, AnEditGestureSendsTouchRequestsAndReleaseAndTheAnswersStaySilent)
{
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(1);
    CEventCounter changes(adapter.GetValueChangedEvent());
    CEventCounter begins(adapter.GetBeginCaptureEvent());
    CEventCounter ends(adapter.GetEndCaptureEvent());
    adapter.BeginCapture();
    adapter.SetValue(30.0f);
    adapter.SetValue(-30.0f);
    adapter.SetValue(-30.0f);
    adapter.EndCapture();
    // The gesture's own touch and release enclose a pair for each change, so touches overlap here.
    // The repeated -30 equals the stored value and sends nothing, which leaves two requests and
    // two notifications.
    EXPECT_EQ(host.log, (TStrings{"touch P1", "touch P1", "request P1 0.75", "release P1", "touch P1",
                                  "request P1 0.25", "release P1", "release P1"}));
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(begins.count, 1);
    EXPECT_EQ(ends.count, 1);
    // The adapter already holds -30 while the AAX parameter waits for the host's answer.
    EXPECT_EQ(Value(*gain), 0.0f);

    // The host answers with the value the adapter already holds.
    host.log.clear();
    // The parameter stores the answer and posts it, but the adapter sees no difference and stays
    // silent. Otherwise listeners would hear of each edit twice.
    gain->UpdateNormalizedValue(0.25);
    EXPECT_EQ(Value(*gain), -30.0f);
    EXPECT_EQ(adapter.GetValue(), -30.0f);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(host.log, (TStrings{"current P1 0.25"}));
}

TEST_F(CTwoInputs, GesturesDoNotNest)
{
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(1);
    CEventCounter begins(adapter.GetBeginCaptureEvent());
    CEventCounter ends(adapter.GetEndCaptureEvent());
    adapter.BeginCapture();
    // The second begin is ignored rather than counted, so the first EndCapture already ends the
    // gesture and the second has nothing left to end.
    adapter.BeginCapture();
    EXPECT_TRUE(adapter.IsCaptured());
    adapter.EndCapture();
    adapter.EndCapture();
    EXPECT_FALSE(adapter.IsCaptured());
    EXPECT_EQ(host.log, (TStrings{"touch P1", "release P1"}));
    EXPECT_EQ(begins.count, 1);
    EXPECT_EQ(ends.count, 1);
}

TEST_F(CTwoInputs, AHostChangeReachesTheAdapterOnceAndAnEqualOneNotAtAll)
{
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(1);
    CEventCounter changes(adapter.GetValueChangedEvent());
    // 0.5 is the position of the default 0 dB, so nothing changes and nothing is posted.
    gain->UpdateNormalizedValue(0.5);
    EXPECT_EQ(changes.count, 0);
    gain->UpdateNormalizedValue(1.0);
    EXPECT_EQ(adapter.GetValue(), 60.0f);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(host.log, (TStrings{"current P1 1"}));
}

TEST_F(CTwoInputs, OutOfRangeValuesAreClampedInTheAdapterToo)
{
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(1);
    CEventCounter changes(adapter.GetValueChangedEvent());
    adapter.SetValue(100.0f);
    EXPECT_EQ(adapter.GetValue(), 60.0f);
    // 61 is clamped to 60 before the comparison, so it equals the stored value and causes neither
    // a request nor an event. The NaN is dropped.
    adapter.SetValue(61.0f);
    adapter.SetValue(std::nanf(""));
    EXPECT_EQ(adapter.GetValue(), 60.0f);
    EXPECT_EQ(changes.count, 1);
    // Output values are clamped too. They are posted as the current value, without touch, request
    // or release.
    adapter.UpdateFromOutput(-1000.0f);
    EXPECT_EQ(adapter.GetValue(), -60.0f);
    EXPECT_EQ(host.log, (TStrings{"touch P1", "request P1 1", "release P1", "current P1 0"}));
}

TEST_F(CTwoInputs, OutputValuesReachTheHostWithOrWithoutAGesture)
{
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(1);
    CEventCounter changes(adapter.GetValueChangedEvent());
    adapter.UpdateFromOutput(-30.0f);
    EXPECT_EQ(Value(*gain), -30.0f);
    // An unchanged output value is not posted again.
    adapter.UpdateFromOutput(-30.0f);
    // This edit supplies the one notification counted below; the change from the output is still
    // pending.
    adapter.SetValue(30.0f);
    EXPECT_EQ(host.log, (TStrings{"current P1 0.25", "touch P1", "request P1 0.75", "release P1"}));
    EXPECT_EQ(changes.count, 1) << "the output value is not notified on the audio thread";
    EXPECT_TRUE(adapter.NotifyChange());
    EXPECT_EQ(changes.count, 2);
    EXPECT_FALSE(adapter.NotifyChange()) << "each change once";
    EXPECT_EQ(changes.count, 2);
}

TEST_F(CTwoInputs, ChangesMadeOnTheAudioThreadAreNotifiedOnceByTheNextNotifyChange)
{
    CAAXPluginParamAdapter& adapter = inputs.GetAdapter(1);
    CEventCounter changes(adapter.GetValueChangedEvent());
    adapter.SetValueFromAudioThread(30.0f);
    // Equal to the value just stored, so it sends no second request.
    adapter.SetValueFromAudioThread(30.0f);
    adapter.UpdateFromOutput(-30.0f);
    EXPECT_EQ(host.log, (TStrings{"touch P1", "request P1 0.75", "release P1", "current P1 0.25"}));
    EXPECT_EQ(adapter.GetValue(), -30.0f);
    EXPECT_EQ(changes.count, 0);
    EXPECT_TRUE(adapter.NotifyChange());
    EXPECT_EQ(changes.count, 1) << "two changes, one notification";
    EXPECT_FALSE(adapter.NotifyChange());
    // A NaN is not stored, so it must not mark a change as pending either.
    adapter.SetValueFromAudioThread(std::nanf(""));
    EXPECT_FALSE(adapter.NotifyChange()) << "nothing stored, nothing to notify";
    EXPECT_EQ(changes.count, 1);
}

TEST_F(CTwoInputs, StepValuesWithoutAnAutomationDelegateSetTheBypassDirectly)
{
    // With no delegate to ask, the step is stored at once. Step 1 of 2 is 1 / (2 - 1), which is
    // 1.0, and the adapter and its listeners learn of it in the same call.
    bypass->SetAutomationDelegate(nullptr);
    CEventCounter changes(inputs.GetAdapter(0).GetValueChangedEvent());
    bypass->SetStepValue(1);
    EXPECT_EQ(bypass->GetNormalizedValue(), 1.0);
    EXPECT_EQ(Value(*bypass), 1.0f);
    EXPECT_EQ(inputs.GetAdapter(0).GetValue(), 1.0f);
    EXPECT_EQ(changes.count, 1);
}

TEST(CAAXPluginParamAdapter, WithAHostWithoutAutomationTheParameterFollowsTheAdapter)
{
    CDescriptions descriptions;
    descriptions.Add(AAXTest::GainInfo());
    CAAXPluginParamsAdapter inputs;
    inputs.Build(descriptions, 1);
    // The parameter does have a delegate here, but one built without a host interface behind it.
    // No answer will come to a request, so the value has to reach the parameter directly, and 12
    // must arrive there as well as in the adapter.
    AAXExtAutomationDelegate noAutomation(nullptr);
    CAAXPluginParameter gain(inputs.GetAdapter(0), "");
    gain.SetAutomationDelegate(&noAutomation);
    inputs.GetAdapter(0).SetValue(12.0f);
    float value = 0.0f;
    gain.GetValueAsFloat(&value);
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(inputs.GetAdapter(0).GetValue(), 12.0f);
}
