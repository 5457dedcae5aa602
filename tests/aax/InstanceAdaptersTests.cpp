/*
 * Builds a gain's parameter adapters and the AAX parameters over them without a host, and checks
 * what the parameters report about themselves. Input and output adapters are built from the
 * internals' parameter descriptions, wrapped one by one in the manager, and then connected to the
 * editor. No automation delegate is given, so a value set on an adapter shows in its parameter at
 * once.
 */
#include <gtest/gtest.h>

#include "aaxplugin/AAXExtParameterManager.h"
#include "aaxplugin/CAAXPluginConstParamsAdapter.h"
#include "aaxplugin/CAAXPluginParameter.h"
#include "aaxplugin/CAAXPluginParamsAdapter.h"
#include "audio/dsp/CGain.h"
#include "tests/plugin/InternalsTestSupport.h"

using namespace OrvexExt::AAXPlugin;
using Orvex::Audio::Plugin::CAudioPluginInternalsBase;
using Orvex::Audio::Plugin::Testing::CTestEditor;
using Orvex::Audio::Plugin::Testing::CTestModule;

TEST(InstanceAdapters, TheGainInstanceGetsTheBypassAndGainParametersAndConnectsTheEditor)
{
    CTestModule module;
    CAudioPluginInternalsBase internals(new Orvex::Audio::DSP::Filters::CGain, 50.0, new CTestEditor, nullptr,
                                        module.config.get());
    CAAXPluginParamsAdapter inputs;
    CAAXPluginConstParamsAdapter outputs;
    inputs.Build(internals.GetInputParamsInfo(), 0);
    // Output numbering goes on from the input count, so that no output shares an identifier with
    // an input.
    outputs.Build(internals.GetOutputParamsInfo(), internals.GetInputParamsInfo().GetCount());
    inputs.GetAdapter(0).SetID("MasterBypassID");
    AAXExtParameterManager manager;
    for (int i = 0; i < inputs.GetCount(); ++i)
        manager.AddParameter(new CAAXPluginParameter(inputs.GetAdapter(i), ""));
    for (int i = 0; i < outputs.GetCount(); ++i)
        manager.AddParameter(new CAAXPluginParameter(outputs.GetAdapter(i), "OUT:"));
    internals.ConnectGUI(inputs, outputs);

    ASSERT_EQ(manager.NumParameters(), 2);
    EXPECT_EQ(manager.GetParameterIndex("MasterBypassID"), 0);
    const AAX_IParameter& bypass = *manager.GetParameter(0);
    const AAX_IParameter& gain = *manager.GetParameter(1);
    EXPECT_STREQ(gain.Identifier(), "P1");
    EXPECT_EQ(bypass.GetNumberOfSteps(), 2u);
    EXPECT_EQ(bypass.GetType(), AAX_eParameterType_Discrete);
    EXPECT_STREQ(bypass.Name().Get(), "Bypass");
    EXPECT_EQ(gain.GetType(), AAX_eParameterType_Continuous);
    // The default 0 lies halfway in -60 to 60: (0 + 60) / 120 = 0.5.
    EXPECT_EQ(gain.GetNormalizedValue(), 0.5);
    EXPECT_STREQ(gain.Name().Get(), "Gain");

    // A value beyond the range, as a MIDI setting can produce, stays within it.
    inputs.GetAdapter(1).SetValue(75.0f);
    EXPECT_EQ(inputs.GetAt(1).GetValue(), 60.0f);
    float value = 0.0f;
    gain.GetValueAsFloat(&value);
    EXPECT_EQ(value, 60.0f);
    // The internals were declared before the adapters and outlive them, so the connection has to
    // end here.
    internals.DisconnectGUI();
}
