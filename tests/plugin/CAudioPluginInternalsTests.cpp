/*
 * Tests a plug-in instance as a whole, built around a small filter and editor: its parameters and
 * settings, the bypass fade, output pacing and publishing, the editor connection, factory presets
 * and cleanup. Each test first creates a module, whose configuration holds the default settings
 * and file paths that instances share, and then builds instances on it, so the module outlives
 * them. The filter and editor are handed over with new and are deleted by the instance. A change
 * to the shared defaults travels by event into an instance's MIDI controller and output sync,
 * unless the group's switch is off. Tests that apply values to parameter objects connect the
 * editor first.
 */
#include "audio/dsp/CAudioStream.h"
#include "audio/dsp/CAudioStreams.h"
#include "audio/dsp/COutputDataSync.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CAudioPluginInternalsBase.h"
#include "host/probe/CRealTimeProbe.h"
#include "audio/plugin/IPreset.h"
#include "math/IFunction.h"
#include "tests/plugin/InternalsTestSupport.h"
#include "tests/plugin/OutputsTestFilter.h"

#include <fstream>
#include <new>
#include <memory>

#include <gtest/gtest.h>

namespace Orvex::Audio::Plugin {
namespace {

using namespace DataModel::Objects;
using Orvex::Host::CRealTimeProbe;
using Testing::CInputParamObjects;
using Testing::COutputParamObjects;
using Testing::CTestEditor;
using Testing::CTestFilter;
using Testing::CTestModule;
using Testing::Take;

// Formats a value with the parameter's own converter, which returns its text through the pointer
// argument.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, &text);
    return Take(text);
}

// The bypass parameter takes index 0 and shifts the filter's own inputs up by one, in the
// parameter list and in the MIDI input settings alike. Outputs are not shifted.
TEST(CAudioPluginInternals, PutsBypassInFrontOfTheFilterParametersAndSizesTheSettingsToThem)
{
    const struct
    {
        int inputs;
        int outputs;
    } cases[] = {{0, 0}, {2, 3}};
    // The case without filter parameters still has one input, the bypass.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << " inputs, " << c.outputs << " outputs");
        CTestModule module;
        CAudioPluginInternalsBase internals(new CTestFilter(c.inputs, c.outputs), 50.0, new CTestEditor, nullptr,
                                            module.config.get());

        const auto& inputs = internals.GetInputParamsInfo();
        ASSERT_EQ(inputs.GetCount(), c.inputs + 1);
        const IConstParamInfo& bypass = inputs.GetAt(0);
        EXPECT_STREQ(bypass.GetName(), "Bypass");
        EXPECT_EQ(bypass.GetType(), 0);
        EXPECT_EQ(bypass.GetMin(), 0.0f);
        EXPECT_EQ(bypass.GetMax(), 1.0f);
        EXPECT_EQ(bypass.GetDefault(), 0.0f);
        EXPECT_EQ(Text(bypass, 0.0f), "Off");
        EXPECT_EQ(Text(bypass, 1.0f), "On");
        // Filter parameter P0 is found at index 1, P1 at index 2 and so on.
        for (int k = 1; k <= c.inputs; ++k)
            EXPECT_EQ(std::string(inputs.GetAt(k).GetName()), "P" + std::to_string(k - 1));
        EXPECT_EQ(internals.GetOutputParamsInfo().GetCount(), c.outputs);

        CMIDIController& controller = internals.GetMIDIController();
        // The input settings include a place for the bypass, so two filter inputs give three
        // settings.
        EXPECT_EQ(controller.GetMIDIInputSettings().GetCount(), c.inputs + 1);
        EXPECT_EQ(controller.GetMIDIOutputSettings().GetCount(), c.outputs);
        EXPECT_EQ(controller.GetAutomationOutputSettings().GetCount(), c.outputs);
    }
}

// Follows all three setting groups and the refresh rate from the shared defaults into one
// instance. Each group is read into a copy, changed there and written back; the copy alone changes
// nothing.
TEST(CAudioPluginInternals, SettingsStartAsTheGlobalDefaultsAndFollowTheirChanges)
{
    CTestModule module;
    CAudioPluginDefaultSettings& defaults = module.config->GetDefaultSettings();
    CAudioPluginInternalsBase internals(new CTestFilter(2, 2), 50.0, new CTestEditor, nullptr, module.config.get());
    CMIDIController& controller = internals.GetMIDIController();

    // The factory defaults of a fresh module: input i on controller i, output i on i + 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(controller.GetMIDIInputSettings().GetAt(i).GetController(), i);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(controller.GetMIDIOutputSettings().GetAt(i).GetController(), i + 1);

    // Three places are needed for two filter inputs, because the bypass is counted as well.
    CMIDICCSettingsCollection inputs(3);
    defaults.GetInputCCSettings(inputs);
    // Index 2 is the filter's second input. Its factory controller is 2, so 77 can only come from
    // the change below.
    inputs.GetAtMutable(2).SetController(77);
    inputs.GetAtMutable(2).SetEnabled(true);
    defaults.SetInputCCSettings(inputs);
    EXPECT_EQ(controller.GetMIDIInputSettings().GetAt(2).GetController(), 77);
    EXPECT_TRUE(controller.GetMIDIInputSettings().GetAt(2).IsEnabled());

    CMIDICCSettingsCollection outputs(2);
    defaults.GetOutputCCSettings(outputs);
    outputs.GetAtMutable(1).SetChannel(9);
    defaults.SetOutputCCSettings(outputs);
    EXPECT_EQ(controller.GetMIDIOutputSettings().GetAt(1).GetChannel(), 9);

    CAutomationSettingsCollection automation(2);
    defaults.GetOutputAutomationSettings(automation);
    // The second switch is remembered so that the test can tell a change of one element from a
    // change of the whole list.
    const bool second = automation.GetAt(1).IsEnabled();
    // The switch is inverted rather than set to a fixed value, so this is a real change whatever
    // the default is.
    automation.GetAtMutable(0).SetEnabled(!automation.GetAt(0).IsEnabled());
    defaults.SetOutputAutomationSettings(automation);
    EXPECT_EQ(controller.GetAutomationOutputSettings().GetAt(0).IsEnabled(), automation.GetAt(0).IsEnabled());
    EXPECT_EQ(controller.GetAutomationOutputSettings().GetAt(1).IsEnabled(), second);

    // The rate differs from the 50 given to the constructor, so reading 25 shows that the event
    // reached the instance's sync.
    defaults.SetOutputRefreshRate(25.0);
    EXPECT_EQ(internals.GetOutputDataSync()->GetRefreshRate(), 25.0);
}

TEST(CAudioPluginInternals, GlobalChangesDoNotReachAGroupWhoseSwitchIsOff)
{
    CTestModule module;
    CAudioPluginDefaultSettings& defaults = module.config->GetDefaultSettings();
    CAudioPluginInternalsBase internals(new CTestFilter(1, 1), 50.0, new CTestEditor, nullptr, module.config.get());
    CMIDIController& controller = internals.GetMIDIController();
    // The switches must be off before the defaults change, because they decide at that moment
    // whether the instance follows.
    internals.GetMIDIInputDefault().SetValue(false);
    internals.GetMIDIOutputDefault().SetValue(false);
    internals.GetAutomationOutputDefault().SetValue(false);
    // Taken before the change; the defaults are then given the opposite value, so a leak into the
    // instance would be visible.
    const bool automation = controller.GetAutomationOutputSettings().GetAt(0).IsEnabled();

    CMIDICCSettingsCollection inputs(2), outputs(1);
    defaults.GetInputCCSettings(inputs);
    defaults.GetOutputCCSettings(outputs);
    inputs.GetAtMutable(1).SetController(99);
    outputs.GetAtMutable(0).SetController(98);
    CAutomationSettingsCollection switches(1);
    switches.GetAtMutable(0).SetEnabled(!automation);
    defaults.SetInputCCSettings(inputs);
    defaults.SetOutputCCSettings(outputs);
    defaults.SetOutputAutomationSettings(switches);

    // Input 1 and output 0 both start on controller 1 by the factory numbering, so the shared
    // values 99 and 98 have not arrived.
    EXPECT_EQ(controller.GetMIDIInputSettings().GetAt(1).GetController(), 1);
    EXPECT_EQ(controller.GetMIDIOutputSettings().GetAt(0).GetController(), 1);
    EXPECT_EQ(controller.GetAutomationOutputSettings().GetAt(0).IsEnabled(), automation);
}

// Building the second instance describes the same parameters to the shared settings again. That
// must not reset them: a reset would bring input 1 back to controller 1 instead of 64.
TEST(CAudioPluginInternals, AnInstanceBuiltLaterStartsFromTheChangedDefaults)
{
    CTestModule module;
    CAudioPluginInternalsBase first(new CTestFilter(1, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    CMIDICCSettingsCollection inputs(2);
    module.config->GetDefaultSettings().GetInputCCSettings(inputs);
    inputs.GetAtMutable(1).SetController(64);
    module.config->GetDefaultSettings().SetInputCCSettings(inputs);

    CAudioPluginInternalsBase second(new CTestFilter(1, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    EXPECT_EQ(second.GetMIDIController().GetMIDIInputSettings().GetAt(1).GetController(), 64);
}

// The audio thread must not wait for the memory allocator, so what the fade needs has to be
// allocated when the sample rate or the maximum block size is set. The test processes a full block
// at the default size and at a larger one.
TEST(CAudioPluginInternals, SetSampleRatePreparesTheBypassFadeSoThatItDoesNotAllocate)
{
    CTestModule module;
    CAudioPluginInternalsBase internals(new CTestFilter(1, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    internals.SetSampleRate(44100.0, nullptr);
    DSP::CFilterBypassManager& bypass = internals.GetBypassManager();
    // At 44100 Hz, 10 ms are 441 samples, so the fade moves by 1/441 per sample.
    EXPECT_FLOAT_EQ(bypass.GetStep(), 1.0f / 441.0f) << "a fade of 10 ms";

    const struct
    {
        int maxBlock;
        int block;
    } cases[] = {{0, CAudioPluginInternalsBase::kDefaultMaxBlockSize}, {16384, 16384}};
    // A maxBlock of 0 means that SetMaxBlockSize is not called and the default limit applies. Both
    // cases use the same instance, so the second also covers raising the limit after the first
    // blocks have run.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "blocks of " << c.block);
        if (c.maxBlock > 0)
            internals.SetMaxBlockSize(c.maxBlock);
        // The buffers and streams are created before the probe, so their own allocations are not
        // counted.
        std::vector<float> in(c.block, 0.5f), out(c.block, 0.0f);
        DSP::CAudioStream inStream, outStream;
        inStream.SetBuffer(in.data(), c.block);
        outStream.SetBuffer(out.data(), c.block);
        DSP::CAudioStreams inputs(1, &inStream, false), outputs(1, &outStream, false);
        const DSP::CProcessBlock block{&inputs, &outputs, c.block, nullptr, nullptr};

        // Switching the bypass starts a fade, which is the case where the filter's sound and the
        // direct sound have to be mixed.
        bypass.SetBypass(!bypass.IsBypassed());
        CRealTimeProbe probe;
        bypass.Process(internals.GetFilter(), block);
        EXPECT_EQ(probe.Allocations(), 0);
        // The second switch fades in the other direction and brings the bypass back to its earlier
        // state for the next case. The probe keeps counting, so 0 here covers both blocks.
        bypass.SetBypass(!bypass.IsBypassed());
        bypass.Process(internals.GetFilter(), block);
        EXPECT_EQ(probe.Allocations(), 0);
    }
}

TEST(CAudioPluginInternals, GivesTheGivenProductInfoElseTheFilters)
{
    CTestModule module;
    const CProductInfo product("Festor", "1.2", "(c) Orvex", "");
    CAudioPluginInternalsBase given(new CTestFilter(0, 0), 50.0, new CTestEditor, &product, module.config.get());
    CAudioPluginInternalsBase none(new CTestFilter(0, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    EXPECT_STREQ(given.GetProductInfo().GetName(), "Festor");
    // The instance must hold its own copy, because a caller may pass a short-lived object.
    // Comparing addresses shows this where comparing names could not.
    EXPECT_NE(&given.GetProductInfo(), static_cast<const IConstProductInfo*>(&product)) << "a copy";
    EXPECT_STREQ(none.GetProductInfo().GetName(), "Test filter");
}

// If the filter supplies a sync, the instance hands out that very object; otherwise it uses a
// built-in one that it feeds with processed samples.
TEST(CAudioPluginInternals, PacesOutputsWithTheFiltersSyncOrItsOwn)
{
    CTestModule module;
    // Declared before the instance that uses it, so it is still alive when that instance is
    // destroyed.
    DSP::COutputDataSync filterSync;
    CAudioPluginInternalsBase own(new CTestFilter(0, 0, nullptr, &filterSync), 50.0, new CTestEditor, nullptr,
                                  module.config.get());
    EXPECT_EQ(own.GetOutputDataSync(), &filterSync);

    CAudioPluginInternalsBase builtIn(new CTestFilter(0, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    // At 1000 Hz and 50 refreshes per second one refresh is due every 1000 / 50 = 20 samples.
    // After 19 it is not yet due, and one more sample completes the interval.
    builtIn.SetSampleRate(1000.0, nullptr);
    DSP::IOutputDataSync* sync = builtIn.GetOutputDataSync();
    ASSERT_NE(sync, &filterSync);
    sync->SetRefreshRate(50.0);
    // Counting restarts here, so samples or settings from before cannot shift the boundary the
    // test looks for.
    sync->ResetCounter();
    builtIn.AddProcessedSamples(19);
    EXPECT_FALSE(sync->IsRefreshDue());
    builtIn.AddProcessedSamples(1);
    EXPECT_TRUE(sync->IsRefreshDue()) << "20 samples at 1000 Hz and 50 refreshes per second";
}

TEST(CAudioPluginInternals, DestructionDisconnectsAndDeletesTheEditorThenTheFilter)
{
    CTestModule module;
    std::vector<std::string> log;
    bool filterDestroyed = false;
    // Held by a raw pointer so that it can be deleted in the middle of the test, while the log,
    // the flag and the module are still there to be examined.
    auto* internals = new CAudioPluginInternalsBase(new CTestFilter(1, 0, &filterDestroyed), 50.0,
                                                    new CTestEditor(&log), nullptr, module.config.get());
    delete internals;
    // The editor is told to disconnect before it is deleted, even though no ConnectGUI call was
    // made in this test.
    EXPECT_EQ(log, (std::vector<std::string>{"disconnected", "deleted"}));
    EXPECT_TRUE(filterDestroyed);

    // The global defaults no longer reach the destroyed instance.
    module.config->GetDefaultSettings().SetOutputRefreshRate(30.0);
}

/// A filter whose built-in presets cannot be listed, as when memory runs out.
class CFailingPresetsFilter : public CTestFilter
{
public:
    explicit CFailingPresetsFilter(bool* destroyed) : CTestFilter(1, 1, destroyed) {}
    // The exception leaves the instance's constructor, since the instance asks for the presets
    // while it is being built.
    const DSP::ILegacyPresets& GetPresets() const override { throw std::bad_alloc(); }
};

// C++ does not run the destructor of an object whose constructor threw. The filter, the editor and
// the connections to the shared defaults therefore have to be released while the constructor
// unwinds.
TEST(CAudioPluginInternals, AFailedConstructionLeavesNoListenerAtTheGlobalDefaults)
{
    CTestModule module;
    std::vector<std::string> log;
    bool filterDestroyed = false;
    EXPECT_THROW(CAudioPluginInternalsBase(new CFailingPresetsFilter(&filterDestroyed), 50.0, new CTestEditor(&log),
                                           nullptr, module.config.get()),
                 std::bad_alloc);
    EXPECT_TRUE(filterDestroyed);
    // Only the last entry is checked, so the test does not depend on whether a disconnect is
    // logged before the deletion.
    EXPECT_EQ(log.back(), "deleted");

    // Under the address sanitizer a listener left behind would be a use after free here.
    CAudioPluginDefaultSettings& defaults = module.config->GetDefaultSettings();
    // Both calls raise events on the shared defaults, which outlive the failed instance. They
    // cover the refresh rate and one of the setting groups.
    defaults.SetOutputRefreshRate(20.0);
    CMIDICCSettingsCollection inputs(2);
    defaults.SetInputCCSettings(inputs);
}

// The record exists from construction on but has no parameter objects or state until ConnectGUI.
// The reference taken before the call sees the new entries, so the same record is filled and not
// replaced.
TEST(CAudioPluginInternals, ConnectGUIHandsTheEditorARecordOfTheInstancesObjects)
{
    CTestModule module;
    std::vector<std::string> log;
    CAudioPluginInternalsBase internals(new CTestFilter(1, 1), 50.0, new CTestEditor(&log), nullptr,
                                        module.config.get());
    const IPluginGUIConnections& record = internals.GetConnections();
    EXPECT_EQ(record.GetInputParams(), nullptr);
    EXPECT_EQ(record.GetState(), nullptr);

    // The parameter objects are built from the instance's own descriptions, so the inputs include
    // the bypass at index 0.
    CInputParamObjects inputs(internals.GetInputParamsInfo());
    COutputParamObjects outputs(internals.GetOutputParamsInfo());
    internals.ConnectGUI(inputs, outputs);
    EXPECT_EQ(log, std::vector<std::string>{"connected"});
    // The checks compare addresses: the editor has to work on the instance's live objects, and a
    // copy would miss later changes.
    EXPECT_EQ(record.GetProductInfo(), &internals.GetProductInfo());
    EXPECT_EQ(record.GetProcessInfo(), &internals.GetFilter().GetProcessInfo());
    EXPECT_EQ(record.GetInputParams(), &inputs);
    EXPECT_EQ(record.GetOutputParams(), &outputs);
    EXPECT_EQ(record.GetOutputCurves(), &internals.GetOutputFactories().GetCurves());
    EXPECT_EQ(record.GetOutputStrings(), &internals.GetOutputFactories().GetStrings());
    EXPECT_EQ(record.GetOutputSurfaces(), &internals.GetOutputFactories().GetSurfaces());
    EXPECT_EQ(record.GetModel(), &internals.GetModel());
    // The instance has several base classes, and a pointer to one of them can differ from the
    // address of the whole object. The cast gives the pointer for the base that the record holds.
    EXPECT_EQ(record.GetState(), static_cast<Serialization::ISerializable*>(&internals));
    EXPECT_EQ(record.GetHistoryManager(), &internals.GetHistoryManager());
    EXPECT_EQ(record.GetMIDIController(), static_cast<IMIDIController*>(&internals.GetMIDIController()));
    // This entry and the file paths belong to the module's configuration and are thus the same for
    // all instances built on it.
    EXPECT_EQ(record.GetDefaultSettings(), &module.config->GetDefaultSettings());
    EXPECT_EQ(record.GetMIDIInputDefault(), &internals.GetMIDIInputDefault());
    EXPECT_EQ(record.GetMIDIOutputDefault(), &internals.GetMIDIOutputDefault());
    EXPECT_EQ(record.GetAutomationOutputDefault(), &internals.GetAutomationOutputDefault());
    EXPECT_EQ(record.GetFactoryPresets(), &internals.GetFactoryPresets());
    EXPECT_EQ(record.GetFilePaths(), &module.config->GetFilePaths());

    internals.DisconnectGUI();
    EXPECT_EQ(log, (std::vector<std::string>{"connected", "disconnected"}));
}

// Publishing and notifying are separate steps: the first takes the changed curve from the filter,
// the second raises the event. This lets the event run on a different thread from the publishing.
TEST(CAudioPluginInternals, PublishesADirtyCurveOnceForTheEditor)
{
    CTestModule module;
    // The instance owns the filter; this pointer is kept so that the test can set the curve, and
    // it is valid as long as the instance lives.
    auto* filter = new Testing::COutputsTestFilter(1, 0, 0);
    CAudioPluginInternalsBase internals(filter, 50.0, new CTestEditor, nullptr, module.config.get());
    ASSERT_EQ(internals.GetOutputFactories().GetCurves().GetCount(), 1);
    Testing::EventLog log;
    log.Listen(internals.GetOutputFactories().GetCurves().GetAtMutable(0).GetValueChangedEvent(), "curve");

    filter->SetCurve(0, 3.0f);
    EXPECT_TRUE(internals.PublishFilterOutputs());
    EXPECT_TRUE(log.entries.empty()) << "the publishing thread notifies nothing";
    // A second publish before anyone was notified still answers true. It must not lead to a second
    // event, which the single log entry at the end confirms.
    EXPECT_TRUE(internals.PublishFilterOutputs());
    EXPECT_TRUE(internals.NotifyPublishedOutputs());
    // The first call has used up the pending change, so there is nothing left to announce.
    EXPECT_FALSE(internals.NotifyPublishedOutputs());
    EXPECT_EQ(log.entries, std::vector<std::string>{"curve"}) << "the second call finds nothing dirty";
    EXPECT_FALSE(filter->IsCurveDirty(0));
    // GetValue returns a function that the caller must delete. The curve was set to the constant
    // 3, so evaluating it at 0.5 gives 3.
    std::unique_ptr<Math::IFunction> copy(internals.GetOutputFactories().GetCurves().GetAt(0).GetValue());
    EXPECT_EQ(copy->Evaluate(0.5f), 3.0f);
}

TEST(CAudioPluginInternals, FactoryPresetsComeFromTheBankOfTheDataFolder)
{
    CTestModule module;
    // The bank is written before the instance is built. Its first entry is a full state with one
    // filter parameter, and its second lacks everything a state needs.
    std::ofstream(module.temp.File("factory.presets"))
        << "<Presets><PresetCount>2</PresetCount>"
           "<Preset0><version>2</version><progName>Loud</progName><bypass>0</bypass><inputParams><paramCount>1"
           "</paramCount><param0>6</param0></inputParams></Preset0>"
           "<Preset1><gain>3</gain></Preset1></Presets>";
    CAudioPluginInternalsBase internals(new CTestFilter(1, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    CInputParamObjects inputs(internals.GetInputParamsInfo());
    COutputParamObjects outputs(internals.GetOutputParamsInfo());
    // Applying a preset writes to parameter objects, so they have to be connected first.
    internals.ConnectGUI(inputs, outputs);

    IPluginGUIConnections::IPresets& presets = internals.GetFactoryPresets();
    // Both entries are listed, including the one that cannot be applied; that only shows when
    // Apply is called.
    ASSERT_EQ(presets.GetCount(), 2);
    EXPECT_STREQ(presets.GetAt(0).GetName(), "Loud");
    presets.GetAt(0).Apply();
    EXPECT_STREQ(internals.GetProgramName(), "Loud");
    // The bypass is stored in its own element, so param0 in the file is the first filter parameter
    // and lands at index 1.
    EXPECT_EQ(inputs.GetAt(1).GetValue(), 6.0f);

    // An entry that is no state of the plug-in leaves the instance as it was.
    presets.GetAt(1).Apply();
    EXPECT_STREQ(internals.GetProgramName(), "Loud");
    EXPECT_EQ(inputs.GetAt(1).GetValue(), 6.0f);

    // Without a bank the filter's built-in presets are listed: none here.
    std::remove(module.temp.File("factory.presets").c_str());
    // A new instance is built after the bank was removed, so its list cannot come from the file
    // the first instance used.
    CAudioPluginInternalsBase none(new CTestFilter(1, 0), 50.0, new CTestEditor, nullptr, module.config.get());
    EXPECT_EQ(none.GetFactoryPresets().GetCount(), 0);
}

} // namespace
} // namespace Orvex::Audio::Plugin
