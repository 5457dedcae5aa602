/*
 * Checks what a plugin instance writes into a state and what it takes back from one. CInstance
 * joins a filter, an optional editor and the parameter objects to the internals; tests change
 * these, call Serialize, and compare either the XML text or the values after Deserialize. Index 0
 * of the inputs is the bypass switch, so param0 of a state is input 1. A state with a version or a
 * program name is accepted, and what it lacks falls back to defaults; one with neither is refused
 * and changes nothing. Parameters take part only after ConnectGUI.
 */
#include "audio/dsp/CGain.h"
#include "audio/plugin/CAudioPluginInternalsBase.h"
#include "serialization/CMemDataObject.h"
#include "serialization/CXmlDataObject.h"
#include "tests/plugin/InternalsTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex::Audio::Plugin {
namespace {

using Testing::CInputParamObjects;
using Testing::COutputParamObjects;
using Testing::CTestEditor;
using Testing::CTestFilter;
using Testing::CTestModule;
using Testing::Parsed;
using Testing::Printed;

/// An instance as the host adapter holds it: internals connected to parameter objects.
struct CInstance
{
    // Members are initialized in declaration order, which this relies on: internals takes editor,
    // and the two parameter lists take their infos from internals. ConnectGUI comes last because
    // it needs both lists; without it a save would contain no parameters.
    CInstance(CTestModule& module, DSP::IFilter* filter, bool withEditor = true)
        : editor(withEditor ? new CTestEditor : nullptr), internals(filter, 50.0, editor, nullptr, module.config.get()),
          inputs(internals.GetInputParamsInfo()), outputs(internals.GetOutputParamsInfo())
    {
        internals.ConnectGUI(inputs, outputs);
    }
    CTestEditor* editor;
    CAudioPluginInternalsBase internals;
    CInputParamObjects inputs;
    COutputParamObjects outputs;
};

// A Serialize that fails marks the calling test as failed, but the text written so far is still
// returned. The root is named Preset, which is why the expected texts start with that element.
std::string Saved(const CAudioPluginInternalsBase& internals)
{
    Serialization::CXmlDataObject state("Preset", 0);
    EXPECT_TRUE(internals.Serialize(state));
    return Printed(state);
}

/// The names of the root's child elements of a compact XML text, in order.
std::vector<std::string> ChildNames(const std::string& xml)
{
    // Walks from one '<' to the next and keeps the nesting depth. With a root Preset that holds a
    // version with text and an empty model, Preset raises the depth to 1, version is listed there
    // and raises it to 2, its end tag lowers it again, and model is listed without a change,
    // giving version and model. An XML declaration would be taken for an opening tag and shift the
    // depth, so the text must not have one.
    std::vector<std::string> names;
    int depth = 0;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1))
    {
        const std::size_t end = xml.find('>', at);
        const bool closing = xml[at + 1] == '/';
        const bool empty = xml[end - 1] == '/';
        if (closing)
        {
            --depth;
            continue;
        }
        if (depth == 1)
            names.push_back(xml.substr(at + 1, xml.find_first_of(" />", at + 1) - at - 1));
        if (!empty)
            ++depth;
    }
    return names;
}

/// Every field of the MIDI and automation settings, one line per record.
std::string Settings(CMIDIController& controller)
{
    // Numbers become text with six decimals, so two results are equal when the settings agree to
    // that precision, and a failed comparison prints readable lines.
    std::string text;
    auto cc = [&text](const Containers::IVector<IMIDICCSetting>& settings) {
        for (int i = 0; i < settings.GetCount(); ++i)
        {
            const IMIDICCSetting& s = settings.GetAt(i);
            text += std::to_string(s.GetChannel()) + " " + std::to_string(s.GetController()) + " " +
                    std::to_string(s.IsEnabled()) + " " + std::to_string(int(s.GetCurve())) + " " +
                    std::to_string(s.GetMin()) + " " + std::to_string(s.GetMax()) + "\n";
        }
    };
    cc(controller.GetMIDIInputSettings());
    cc(controller.GetMIDIOutputSettings());
    const auto& automation = controller.GetAutomationOutputSettings();
    for (int i = 0; i < automation.GetCount(); ++i)
        text += std::string("automation ") + (automation.GetAt(i).IsEnabled() ? "on" : "off") + "\n";
    return text;
}

void ChangeEverySetting(CAudioPluginInternalsBase& internals, int seed)
{
    CMIDIController& controller = internals.GetMIDIController();
    for (Containers::IVector<IMIDICCSetting>* settings :
         {&controller.GetMIDIInputSettings(), &controller.GetMIDIOutputSettings()})
        for (int i = 0; i < settings->GetCount(); ++i)
        {
            IMIDICCSetting& s = settings->GetAtMutable(i);
            s.SetChannel((seed + i) % 16 + 1);
            s.SetController((seed * 7 + i) % 128);
            s.SetEnabled((seed + i) % 2 == 0);
            s.SetCurve(static_cast<DataModel::Objects::EParamValueCurve>((seed + i) % 13));
            s.SetMin(-0.5f * seed);
            s.SetMax(0.25f * seed + 1.0f);
        }
    auto& automation = controller.GetAutomationOutputSettings();
    for (int i = 0; i < automation.GetCount(); ++i)
        automation.GetAtMutable(i).SetEnabled((seed + i) % 2 == 1);
}

// Compares the complete text, so a change in the order of entries or in the number format fails
// here. The settings lists are absent at first because all three switches are on, which the 1 in
// each switch entry shows. Input 1 appears as param0, since bypass has its own entry.
TEST(CAudioPluginState, AFestorLikeInstanceWritesItsStateInTheFixedOrder)
{
    CTestModule module;
    CInstance instance(module, new DSP::Filters::CGain);
    instance.inputs.GetAtMutable(1).SetValue(-6.0f);
    EXPECT_EQ(Saved(instance.internals),
              "<Preset><version>2</version><progName>User</progName><bypass>0</bypass><inputParams>"
              "<paramCount>1</paramCount><param0>-6</param0></inputParams><MIDIInputDefault>1</MIDIInputDefault>"
              "<MIDIOutputDefault>1</MIDIOutputDefault><GUI><skin></skin></GUI><model />"
              "<AutomationOutputDefault>1</AutomationOutputDefault></Preset>");

    // With the three switches off, each list follows its switch.
    CInstance outputs(module, new CTestFilter(1, 2));
    outputs.internals.GetMIDIInputDefault().SetValue(false);
    outputs.internals.GetMIDIOutputDefault().SetValue(false);
    outputs.internals.GetAutomationOutputDefault().SetValue(false);
    const std::string saved = Saved(outputs.internals);
    EXPECT_EQ(ChildNames(saved),
              (std::vector<std::string>{"version", "progName", "bypass", "inputParams", "MIDIInputDefault",
                                        "MIDIInputSettings", "MIDIOutputDefault", "MIDIOutputSettings", "GUI", "model",
                                        "AutomationOutputDefault", "AutomationOutputSettings"}));
    EXPECT_NE(saved.find("<MIDIOutputSettings><settingCount>2</settingCount><setting0><channel>"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<AutomationOutputSettings><settingCount>2</settingCount><setting0>"), std::string::npos)
        << saved;
}

TEST(CAudioPluginState, RoundTripBringsBackEveryParameterAndSetting)
{
    CTestModule module;
    CInstance instance(module, new CTestFilter(2, 2));
    // Sets the program name, and has to come first: this state lacks switches and settings, so
    // reading it later would put those back to their defaults.
    ASSERT_TRUE(instance.internals.Deserialize(*Parsed("<P><version>2</version><progName>Warm</progName></P>")));
    // A settings list is written only while its switch is off; with a switch left on, the changed
    // settings would be missing from the saved state.
    instance.internals.GetMIDIInputDefault().SetValue(false);
    instance.internals.GetMIDIOutputDefault().SetValue(false);
    instance.internals.GetAutomationOutputDefault().SetValue(false);
    ChangeEverySetting(instance.internals, 3);
    instance.inputs.GetAtMutable(0).SetValue(1.0f);
    instance.inputs.GetAtMutable(2).SetValue(-4.5f);
    instance.editor->skin = "dark.xml";
    const std::string saved = Saved(instance.internals);
    const std::string settings = Settings(instance.internals.GetMIDIController());
    const std::vector<float> values = instance.inputs.Values();

    // Change everything, switches included.
    ASSERT_TRUE(instance.internals.Deserialize(*Parsed("<P><version>2</version><progName>Cold</progName></P>")));
    ChangeEverySetting(instance.internals, 8);
    for (int i = 0; i < instance.inputs.GetCount(); ++i)
        instance.inputs.GetAtMutable(i).SetValue(0.25f);
    instance.editor->skin = "light.xml";
    // Guards the test itself: if the changes had no effect, the comparisons below would pass
    // without Deserialize restoring anything.
    ASSERT_NE(Saved(instance.internals), saved);

    ASSERT_TRUE(instance.internals.Deserialize(*Parsed(saved)));
    EXPECT_EQ(instance.inputs.Values(), values);
    EXPECT_EQ(Settings(instance.internals.GetMIDIController()), settings);
    EXPECT_FALSE(instance.internals.GetMIDIInputDefault().GetValue());
    EXPECT_FALSE(instance.internals.GetMIDIOutputDefault().GetValue());
    EXPECT_FALSE(instance.internals.GetAutomationOutputDefault().GetValue());
    EXPECT_EQ(instance.editor->skin, "dark.xml");
    EXPECT_EQ(Saved(instance.internals), saved);
}

TEST(CAudioPluginState, SwitchesAndSettingsFallBackToTheGlobalDefaults)
{
    const std::string automationOff = "<AutomationOutputDefault>0</AutomationOutputDefault><AutomationOutputSettings>"
                                      "<setting1><enabled>1</enabled></setting1></AutomationOutputSettings>";
    const struct
    {
        const char* name;
        std::string xml;
        // The automation switch expected after reading. The automation group counts for version 2,
        // so the same stored 0 gives false there and true for version 1 or no version.
        bool automationSwitch;
    } cases[] = {
        {"version 2 takes the automation group", "<P><version>2</version>" + automationOff + "</P>", false},
        {"version 1 ignores it", "<P><version>1</version>" + automationOff + "</P>", true},
        {"no version ignores it", "<P><progName>A</progName>" + automationOff + "</P>", true},
        {"no switches at all", "<P><version>2</version></P>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestModule module;
        // Untouched and built from the same module configuration, so its settings are the defaults
        // the other instance must return to.
        CInstance reference(module, new CTestFilter(1, 2));
        const std::string defaults = Settings(reference.internals.GetMIDIController());

        CInstance instance(module, new CTestFilter(1, 2));
        // The switches and settings start away from their defaults, so a fallback can be told from
        // a value that was never touched. Seed 5 leaves automation setting 1 off, because (5 + 1)
        // % 2 is 0, so finding it on later proves it was read.
        instance.internals.GetMIDIInputDefault().SetValue(false);
        instance.internals.GetMIDIOutputDefault().SetValue(false);
        instance.internals.GetAutomationOutputDefault().SetValue(false);
        ChangeEverySetting(instance.internals, 5);
        ASSERT_TRUE(instance.internals.Deserialize(*Parsed(c.xml)));

        EXPECT_TRUE(instance.internals.GetMIDIInputDefault().GetValue());
        EXPECT_TRUE(instance.internals.GetMIDIOutputDefault().GetValue());
        EXPECT_EQ(instance.internals.GetAutomationOutputDefault().GetValue(), c.automationSwitch);
        const auto& automation = instance.internals.GetMIDIController().GetAutomationOutputSettings();
        if (c.automationSwitch)
            EXPECT_EQ(Settings(instance.internals.GetMIDIController()), defaults);
        else
            EXPECT_TRUE(automation.GetAt(1).IsEnabled()) << "read from the state";
    }
}

TEST(CAudioPluginState, SwitchListenersHearOnlyRealChangesExceptTheForcedAutomationSwitch)
{
    CTestModule module;
    CInstance instance(module, new CTestFilter(1, 1));
    instance.internals.GetMIDIInputDefault().SetValue(false);
    instance.internals.GetAutomationOutputDefault().SetValue(false);
    Testing::EventLog log;
    log.Listen(instance.internals.GetMIDIInputDefault().GetValueChangedEvent(), "input");
    log.Listen(instance.internals.GetMIDIOutputDefault().GetValueChangedEvent(), "output");
    log.Listen(instance.internals.GetAutomationOutputDefault().GetValueChangedEvent(), "automation");

    ASSERT_TRUE(instance.internals.Deserialize(
        *Parsed("<P><version>2</version><MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1"
                "</MIDIOutputDefault><AutomationOutputDefault>0</AutomationOutputDefault></P>")));
    // Input goes from off to on and is heard once. Output was on already, so it stays silent.
    // Automation starts off, is first forced on and then set to the stored 0, so it is heard twice
    // although it ends where it began.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"input", "automation", "automation"}));
    EXPECT_FALSE(instance.internals.GetAutomationOutputDefault().GetValue());
}

TEST(CAudioPluginState, RoundTripBringsBackTheProgramNameParametersAndEditorState)
{
    CTestModule module;
    CInstance instance(module, new CTestFilter(3, 0));
    instance.inputs.GetAtMutable(0).SetValue(1.0f);
    instance.inputs.GetAtMutable(2).SetValue(-7.5f);
    instance.editor->skin = "dark.xml";
    Serialization::CXmlDataObject state("Preset", 0);
    ASSERT_TRUE(instance.internals.Serialize(state));
    const std::vector<float> saved = instance.inputs.Values();

    // The saved values don't include 0.25, so each input must really be written back, bypass at
    // index 0 included.
    for (int i = 0; i < instance.inputs.GetCount(); ++i)
        instance.inputs.GetAtMutable(i).SetValue(0.25f);
    instance.editor->skin = "light.xml";
    ASSERT_TRUE(instance.internals.Deserialize(state));

    EXPECT_EQ(instance.inputs.Values(), saved);
    EXPECT_EQ(instance.editor->skin, "dark.xml");
    EXPECT_EQ(Saved(instance.internals), Printed(state));
}

TEST(CAudioPluginState, MissingOrUnusableEntriesTakeTheirFallbacks)
{
    // The test filter has three parameters with defaults 0, 1 and 2.
    const struct
    {
        const char* name;
        const char* xml;
        // Bypass comes first, then the three parameters. A missing bypass gives 0 and a missing
        // value gives that parameter's default: with param1 absent the result is 0, 4, 1, 6.
        // Without a count no value is read, giving 0, 0, 1, 2, and a value beyond the third is
        // ignored.
        std::vector<float> values;
        const char* program;
    } cases[] = {
        {"a complete state",
         "<P><version>2</version><progName>Warm</progName><bypass>1</bypass><inputParams>"
         "<paramCount>3</paramCount><param0>4</param0><param1>5</param1><param2>6</param2>"
         "</inputParams></P>",
         {1, 4, 5, 6},
         "Warm"},
        {"no program name, no bypass",
         "<P><version>2</version><inputParams><paramCount>3</paramCount>"
         "<param0>4</param0><param1>5</param1><param2>6</param2></inputParams></P>",
         {0, 4, 5, 6},
         "Default"},
        {"one value missing",
         "<P><progName>A</progName><inputParams><paramCount>3</paramCount><param0>4</param0>"
         "<param2>6</param2></inputParams></P>",
         {0, 4, 1, 6},
         "A"},
        {"values without a count",
         "<P><progName>A</progName><inputParams><param0>4</param0><param1>5</param1>"
         "</inputParams></P>",
         {0, 0, 1, 2},
         "A"},
        {"no parameters at all", "<P><progName>A</progName><bypass>1</bypass></P>", {1, 0, 1, 2}, "A"},
        {"more values than parameters",
         "<P><progName>A</progName><inputParams><paramCount>4</paramCount>"
         "<param0>4</param0><param1>5</param1><param2>6</param2><param3>7</param3>"
         "</inputParams></P>",
         {0, 4, 5, 6},
         "A"},
        {"values that are no numbers",
         "<P><progName>A</progName><bypass>nan</bypass><inputParams>"
         "<paramCount>3</paramCount><param0>inf</param0><param1>x</param1>"
         "<param2>6</param2></inputParams></P>",
         {0, 0, 1, 6},
         "A"},
        {"values outside the range",
         "<P><progName>A</progName><inputParams><paramCount>3</paramCount>"
         "<param0>40</param0><param1>-40</param1><param2>6</param2></inputParams></P>",
         {0, 10, -10, 6},
         "A"},
    };
    // Two kinds of bad value end differently. The entries nan, inf and x are no usable numbers and
    // give the default, while finite numbers outside the range go to its nearest end, 40 to 10 and
    // -40 to -10.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestModule module;
        CInstance instance(module, new CTestFilter(3, 0));
        // No case expects 0.5, so an input that the state left alone would be noticed.
        for (int i = 0; i < instance.inputs.GetCount(); ++i)
            instance.inputs.GetAtMutable(i).SetValue(0.5f);
        EXPECT_TRUE(instance.internals.Deserialize(*Parsed(c.xml)));
        EXPECT_EQ(instance.inputs.Values(), c.values);
        // The program name is checked by saving again and reading its entry, so the fallback is
        // shown to reach the next save too.
        Serialization::CMemDataObject program;
        instance.internals.Serialize(program);
        char* name = nullptr;
        ASSERT_TRUE(program.ReadString("progName", name));
        EXPECT_EQ(Testing::Take(name), c.program);
    }
}

TEST(CAudioPluginState, AStreamThatIsNoPluginStateFailsAndChangesNothing)
{
    // None of these has a version or a program name. The second does carry inputParams, so the
    // refusal must come before parameters are applied, or input 1 would turn to 3.
    const char* cases[] = {
        "<Bank><PresetCount>2</PresetCount></Bank>",
        "<GlobalSettings><skinFile>x</skinFile><inputParams><paramCount>1</paramCount><param0>3</param0>"
        "</inputParams></GlobalSettings>",
        "<Empty/>",
    };
    for (const char* xml : cases)
    {
        SCOPED_TRACE(xml);
        CTestModule module;
        CInstance instance(module, new CTestFilter(2, 0));
        instance.inputs.GetAtMutable(0).SetValue(1.0f);
        instance.inputs.GetAtMutable(1).SetValue(-3.0f);
        instance.editor->skin = "dark.xml";
        const std::string before = Saved(instance.internals);

        EXPECT_FALSE(instance.internals.Deserialize(*Parsed(xml)));
        EXPECT_EQ(Saved(instance.internals), before);
        EXPECT_EQ(instance.editor->skin, "dark.xml");
    }
}

TEST(CAudioPluginState, AnInstanceWithoutEditorSavesAndRestoresEverythingElse)
{
    CTestModule module;
    CInstance instance(module, new CTestFilter(1, 0), false);
    instance.inputs.GetAtMutable(1).SetValue(3.0f);
    const std::string saved = Saved(instance.internals);
    // The editor's part is left out entirely, not written as an empty element.
    EXPECT_EQ(saved.find("<GUI>"), std::string::npos) << saved;

    instance.inputs.GetAtMutable(1).SetValue(-3.0f);
    EXPECT_TRUE(instance.internals.Deserialize(*Parsed(saved)));
    EXPECT_EQ(instance.inputs.Values(), (std::vector<float>{0, 3}));

    // A state with an editor's part reads into it just as well.
    CInstance other(module, new CTestFilter(1, 0));
    // The reverse direction: this state holds a GUI part, and an instance with no editor gets past
    // it without failing.
    other.editor->skin = "dark.xml";
    EXPECT_TRUE(instance.internals.Deserialize(*Parsed(Saved(other.internals))));
}

TEST(CAudioPluginState, AFilterWithoutParametersWritesAnEmptyParameterObjectAndReadsNothingFromOne)
{
    CTestModule module;
    CInstance instance(module, new CTestFilter(0, 0));
    const std::string saved = Saved(instance.internals);
    EXPECT_NE(saved.find("<bypass>0</bypass><inputParams />"), std::string::npos) << saved;

    EXPECT_TRUE(
        instance.internals.Deserialize(*Parsed("<P><version>2</version><bypass>1</bypass><inputParams>"
                                               "<paramCount>1</paramCount><param0>5</param0></inputParams></P>")));
    // Bypass takes the 1; the 5 stored as param0 has no parameter to go to and is dropped.
    EXPECT_EQ(instance.inputs.Values(), std::vector<float>{1});
}

TEST(CAudioPluginState, BeforeConnectGUIParametersAreNeitherWrittenNorRead)
{
    CTestModule module;
    CTestEditor* editor = new CTestEditor;
    // Built without CInstance, because its constructor would already call ConnectGUI. The editor
    // pointer is kept to look at the skin later.
    CAudioPluginInternalsBase internals(new CTestFilter(2, 0), 50.0, editor, nullptr, module.config.get());
    const std::string saved = Saved(internals);
    EXPECT_EQ(saved.find("bypass"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("inputParams"), std::string::npos) << saved;

    // The state contains bypass, which has no parameter object to go to yet. That is no failure,
    // and the name and the skin are still taken.
    EXPECT_TRUE(internals.Deserialize(*Parsed("<P><progName>Late</progName><bypass>1</bypass>"
                                              "<GUI><skin>dark.xml</skin></GUI></P>")));
    EXPECT_EQ(editor->skin, "dark.xml");
    EXPECT_NE(Saved(internals).find("<progName>Late</progName>"), std::string::npos);
}

TEST(CAudioPluginState, TheHistoryUndoesAndRedoesParameterChanges)
{
    CTestModule module;
    CInstance instance(module, new DSP::Filters::CGain);
    Serialization::CIncrementalHistoryManager& history = instance.internals.GetHistoryManager();
    DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& gain = instance.inputs.GetAtMutable(1);
    // The starting values have to be stored first, or there would be nothing to go back to. The
    // three stores hold bypass and gain as 0 and 0, then 0 and -6, then 1 and 12.
    history.Store();
    gain.SetValue(-6.0f);
    history.Store();
    gain.SetValue(12.0f);
    instance.inputs.GetAtMutable(0).SetValue(1.0f);
    // The two changes since the last store form one step, so a single Undo takes back both.
    history.Store();

    history.Undo();
    EXPECT_EQ(instance.inputs.Values(), (std::vector<float>{0, -6}));
    history.Undo();
    EXPECT_EQ(instance.inputs.Values(), (std::vector<float>{0, 0}));
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    history.Redo();
    EXPECT_EQ(instance.inputs.Values(), (std::vector<float>{1, 12}));
    EXPECT_FALSE(history.CanRedo());
}

} // namespace
} // namespace Orvex::Audio::Plugin
