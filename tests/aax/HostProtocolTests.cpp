/*
 * Checks how an edit travels between the adapter that the plug-in writes to, the AAX parameter
 * over it and the host's automation. With host automation an edit becomes a touch, a request and a
 * release, and the AAX parameter changes when the host answers through the effect; without it the
 * edit reaches the parameter directly. The host services have to outlive the instance built on
 * them, because taking the instance down still sends unregister events. One test runs edits and
 * answers on two threads.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/HostEventText.h"

#include "AAXTestSupport.h"
#include "CTestEffect.h"
#include "aaxplugin/AAXExtAutomationDelegate.h"
#include "aaxplugin/AAXExtChunkDataParser.h"
#include "aaxplugin/CAAXPluginParameter.h"
#include "aaxplugin/CAAXPluginParamsAdapter.h"
#include "host/lib/CHostInstanceServices.h"

using namespace OrvexExt::AAXPlugin;
using AAXTest::CEventCounter;
using HostTest::Describe;
using Orvex::Host::CHostAutomation;
using Orvex::Host::CHostInstanceServices;

namespace {

/// One instance as the effect's initialisation leaves it: Bypass and Gain adapters, an AAX
/// parameter over each in the manager, the automation delegate over the host's unknown.
class CInstance
{
public:
    explicit CInstance(CHostInstanceServices& host) : delegate(&host)
    {
        descriptions.Add(AAXTest::BypassInfo()).Add(AAXTest::GainInfo());
        inputs.Build(descriptions, 0);
        // The ID is set before the AAX parameter is built over the adapter, so that the host sees
        // this name when the parameter registers.
        inputs.GetAdapter(0).SetID("MasterBypassID");
        // The delegate comes before the parameters, since adding one registers it with the host.
        effect.manager.Initialize(&delegate);
        for (int i = 0; i < inputs.GetCount(); ++i)
            effect.manager.AddParameter(new CAAXPluginParameter(inputs.GetAdapter(i), ""));
        // There is no automation object when the setup withholds it. Otherwise it needs the effect
        // to deliver its answers to.
        if (host.GetAutomation())
            host.GetAutomation()->SetEffect(&effect);
    }
    ~CInstance() { effect.manager.RemoveAllParameters(); }

    float ParameterValue(const char* id)
    {
        float value = -999.0f;
        effect.manager.GetParameterByID(id)->GetValueAsFloat(&value);
        return value;
    }

    // Declaration order matters: the effect with its manager is destroyed first, before the
    // delegate and the adapters that its parameters use.
    AAXTest::CDescriptions descriptions;
    CAAXPluginParamsAdapter inputs;
    AAXExtAutomationDelegate delegate;
    AAXTest::CTestEffect effect;
};

} // namespace

TEST(HostProtocol, AnEditGestureGivesTouchRequestsReleaseAndTheAnswerCausesNoFurtherEvent)
{
    CHostInstanceServices host;
    CHostAutomation& automation = *host.GetAutomation();
    {
        CInstance instance(host);
        EXPECT_EQ(Describe(automation.GetEvents()), "register MasterBypassID;register P1;");
        automation.ClearEvents();

        CAAXPluginParamAdapter& gain = instance.inputs.GetAdapter(1);
        CEventCounter changes(gain.GetValueChangedEvent());
        gain.BeginCapture();
        // On the range -60 to 60, 30 becomes (30 + 60) / 120 = 0.75 and -30 becomes 0.25. Each
        // value carries its own touch and release inside those of the gesture.
        gain.SetValue(30.0f);
        gain.SetValue(-30.0f);
        gain.EndCapture();
        EXPECT_EQ(Describe(automation.GetEvents()),
                  "touch P1;touch P1;request P1 0.750000;release P1;touch P1;request P1 0.250000;release P1;"
                  "release P1;");
        EXPECT_EQ(changes.count, 2);
        EXPECT_EQ(instance.ParameterValue("P1"), 0.0f);

        automation.ClearEvents();
        // Two requests were made but one answer follows, with the later value.
        EXPECT_EQ(automation.AnswerRequests(), 1);
        EXPECT_EQ(Describe(automation.GetEvents()), "current P1 0.250000;");
        EXPECT_EQ(instance.ParameterValue("P1"), -30.0f);
        EXPECT_EQ(gain.GetValue(), -30.0f);
        // The answer brings back the value the adapter already holds, so it raises no third
        // change.
        EXPECT_EQ(changes.count, 2);

        // A change made by the host itself reaches the adapter once.
        instance.effect.UpdateParameterNormalizedValue("P1", 1.0, AAX_eUpdateSource_Parameter);
        EXPECT_EQ(gain.GetValue(), 60.0f);
        EXPECT_EQ(changes.count, 3);
        automation.ClearEvents();
    }
    EXPECT_EQ(Describe(automation.GetEvents()), "unregister MasterBypassID;unregister P1;");
    EXPECT_EQ(host.GetOutstandingReferences(), 0u);
}

TEST(HostProtocol, WithoutHostAutomationEditsReachTheParametersAndTheSavedValues)
{
    CHostInstanceServices::SSetup setup;
    setup.offerAutomation = false;
    CHostInstanceServices host(setup);
    CInstance instance(host);
    CAAXPluginParamAdapter& gain = instance.inputs.GetAdapter(1);
    gain.BeginCapture();
    gain.SetValue(12.0f);
    gain.EndCapture();
    EXPECT_EQ(gain.GetValue(), 12.0f);
    EXPECT_EQ(instance.ParameterValue("P1"), 12.0f);

    // What the parameter-values chunk would save of it.
    AAXExtChunkDataParser parser;
    parser.AddDouble("P1", instance.ParameterValue("P1"));
    double saved = 0.0;
    EXPECT_TRUE(parser.GetDoubleValue("P1", &saved));
    EXPECT_EQ(saved, 12.0);
}

TEST(HostProtocolThreads, ControlChangesOnTheAudioThreadMeetHostAnswersOnTheMainThread)
{
    CHostInstanceServices host;
    CInstance instance(host);
    CAAXPluginParamAdapter& gain = instance.inputs.GetAdapter(1);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int i = 0; i <= 240; ++i)
            gain.SetValue(-60.0f + 0.5f * static_cast<float>(i));
        done = true;
    });
    // The loop can end with the last request still unanswered, hence one more round after the
    // join.
    while (!done)
        host.GetAutomation()->AnswerRequests();
    audio.join();
    host.GetAutomation()->AnswerRequests();
    EXPECT_EQ(instance.ParameterValue("P1"), 60.0f);
    EXPECT_EQ(gain.GetValue(), 60.0f);
}
