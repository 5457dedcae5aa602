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
    CInstance(CTestModule& module, DSP::IFilter* filter, bool withEditor = true)
        : editor(withEditor ? new CTestEditor : nullptr)
        , internals(filter, 50.0, editor, nullptr, module.config.get())
        , inputs(internals.GetInputParamsInfo())
        , outputs(internals.GetOutputParamsInfo())
    {
        internals.ConnectGUI(inputs, outputs);
    }
    CTestEditor* editor;
    CAudioPluginInternalsBase internals;
    CInputParamObjects inputs;
    COutputParamObjects outputs;
};

std::string Saved(const CAudioPluginInternalsBase& internals)
{
    Serialization::CXmlDataObject state("Preset", 0);
    EXPECT_TRUE(internals.Serialize(state));
    return Printed(state);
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
        std::vector<float> values;
        const char* program;
    } cases[] = {
        {"a complete state", "<P><version>2</version><progName>Warm</progName><bypass>1</bypass><inputParams>"
                             "<paramCount>3</paramCount><param0>4</param0><param1>5</param1><param2>6</param2>"
                             "</inputParams></P>",
         {1, 4, 5, 6}, "Warm"},
        {"no program name, no bypass", "<P><version>2</version><inputParams><paramCount>3</paramCount>"
                                       "<param0>4</param0><param1>5</param1><param2>6</param2></inputParams></P>",
         {0, 4, 5, 6}, "Default"},
        {"one value missing", "<P><progName>A</progName><inputParams><paramCount>3</paramCount><param0>4</param0>"
                              "<param2>6</param2></inputParams></P>",
         {0, 4, 1, 6}, "A"},
        {"values without a count", "<P><progName>A</progName><inputParams><param0>4</param0><param1>5</param1>"
                                   "</inputParams></P>",
         {0, 0, 1, 2}, "A"},
        {"no parameters at all", "<P><progName>A</progName><bypass>1</bypass></P>", {1, 0, 1, 2}, "A"},
        {"more values than parameters", "<P><progName>A</progName><inputParams><paramCount>4</paramCount>"
                                        "<param0>4</param0><param1>5</param1><param2>6</param2><param3>7</param3>"
                                        "</inputParams></P>",
         {0, 4, 5, 6}, "A"},
        {"values that are no numbers", "<P><progName>A</progName><bypass>nan</bypass><inputParams>"
                                       "<paramCount>3</paramCount><param0>inf</param0><param1>x</param1>"
                                       "<param2>6</param2></inputParams></P>",
         {0, 0, 1, 6}, "A"},
        {"values outside the range", "<P><progName>A</progName><inputParams><paramCount>3</paramCount>"
                                     "<param0>40</param0><param1>-40</param1><param2>6</param2></inputParams></P>",
         {0, 10, -10, 6}, "A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestModule module;
        CInstance instance(module, new CTestFilter(3, 0));
        for (int i = 0; i < instance.inputs.GetCount(); ++i)
            instance.inputs.GetAtMutable(i).SetValue(0.5f);
        EXPECT_TRUE(instance.internals.Deserialize(*Parsed(c.xml)));
        EXPECT_EQ(instance.inputs.Values(), c.values);
        Serialization::CMemDataObject program;
        instance.internals.Serialize(program);
        char* name = nullptr;
        ASSERT_TRUE(program.ReadString("progName", name));
        EXPECT_EQ(Testing::Take(name), c.program);
    }
}

TEST(CAudioPluginState, AStreamThatIsNoPluginStateFailsAndChangesNothing)
{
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
    EXPECT_EQ(saved.find("<GUI>"), std::string::npos) << saved;

    instance.inputs.GetAtMutable(1).SetValue(-3.0f);
    EXPECT_TRUE(instance.internals.Deserialize(*Parsed(saved)));
    EXPECT_EQ(instance.inputs.Values(), (std::vector<float>{0, 3}));

    // A state with an editor's part reads into it just as well.
    CInstance other(module, new CTestFilter(1, 0));
    other.editor->skin = "dark.xml";
    EXPECT_TRUE(instance.internals.Deserialize(*Parsed(Saved(other.internals))));
}

TEST(CAudioPluginState, BeforeConnectGUIParametersAreNeitherWrittenNorRead)
{
    CTestModule module;
    CTestEditor* editor = new CTestEditor;
    CAudioPluginInternalsBase internals(new CTestFilter(2, 0), 50.0, editor, nullptr, module.config.get());
    const std::string saved = Saved(internals);
    EXPECT_EQ(saved.find("bypass"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("inputParams"), std::string::npos) << saved;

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
    history.Store();
    gain.SetValue(-6.0f);
    history.Store();
    gain.SetValue(12.0f);
    instance.inputs.GetAtMutable(0).SetValue(1.0f);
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
