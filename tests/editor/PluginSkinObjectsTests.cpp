/*
 * Checks which objects a plug-in's parameters, curves, surfaces and MIDI settings become in a skin
 * model, and which are left out when an exposure record names only some of them. The publishing
 * tests build a fixture, publish once, then look objects up by id to compare their descriptions
 * and move values through them. A write through a published parameter reaches its source at once,
 * whereas a change made at the source is followed by a hand-driven timer tick before the result is
 * checked. The remaining tests cover the defines that hand the plug-in's name and counts to a
 * model file.
 */
#include "EditorTestSupport.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/LookupObject.h"
#include "editor/PluginSkinObjects.h"
#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "core/CCharString.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"
#include "core/IRefreshTime.h"
#include "datamodel/IParamValueToText.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using namespace Orvex::SkinEngine;
using EditorTest::CCountingCommand;
using EditorTest::CManualTimers;
using EditorTest::CPluginObjects;

namespace {

// Returns the ids as a set, so tests can compare against a literal without depending on the
// iterator's order. An id delivered twice would count once here.
std::set<std::string> Ids(ISkinModel& model)
{
    std::set<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> it(model.GetAllObjects().CreateIdIterator());
    for (it->First(); !it->IsDone(); it->Next())
        ids.insert(it->GetValue());
    return ids;
}

// Formats through the description alone, so any float can be tried without setting it on an
// object. The caller owns the buffer that ValueToText allocates, hence the delete[], and a null
// text becomes "" because a std::string must not be built from null.
std::string ValueText(DataModel::Objects::IConstParamInfo const& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, &text);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// The model keeps working with the timers and the log passed to it, and its published objects with
// the plug-in's sources. Members are destroyed in reverse order, so model has to stay last in the
// list to go first.
struct CPublishFixture
{
    CPublishFixture() : model(&timers, nullptr, &log) {}

    // Gives null when the id is not in the model, and also when the object is there but not as a
    // T. The tests use the first to prove absence and the second to prove that an object is
    // read-only.
    template <class T>
    T* Find(char const* id)
    {
        return LookupObject<T>(model.GetAllObjects(), id, false);
    }

    CPluginObjects plugin;
    CManualTimers timers;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
};

} // namespace

TEST(PluginSkinObjects, WithoutAnExposureRecordEveryObjectIsPublishedWithItsPausedFormAndDescriptions)
{
    CPublishFixture fixture;
    // The first pointer is the exposure record, and null there means publish everything. The other
    // four are listeners: two general ones, then one for MIDI inputs and one for MIDI outputs.
    PublishPluginObjects(fixture.plugin.connections, fixture.model, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::set<std::string> ids = Ids(fixture.model);
    // A sample of each kind of id rather than the full list, so an additional object does not fail
    // this test.
    for (char const* id : {"dsp.input0",
                           "dsp.input0.paused",
                           "dsp.input0.info",
                           "dsp.input0.default",
                           "dsp.input2.paused",
                           "dsp.output1",
                           "dsp.output1.paused",
                           "dsp.output_curve0",
                           "dsp.output_curve0.x_info",
                           "dsp.output_curve0.paused",
                           "dsp.output_string0",
                           "dsp.output_string0.paused",
                           "dsp.output_surface0",
                           "dsp.output_surface0.z_info",
                           "dsp.output_surface0.paused",
                           "midi.last_message",
                           "midi.last_message.channel",
                           "midi.last_message.cc",
                           "midi.input0.channel",
                           "midi.input2.enabled",
                           "midi.output0.cc",
                           "midi.output1.max"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(1u, ids.count(id));
    }
    // Mask 7 asks for no limits; there is no fourth input.
    for (char const* id : {"dsp.input0.min", "dsp.input0.max", "dsp.input3", "midi.output2.channel"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(0u, ids.count(id));
    }
    EXPECT_EQ(0, fixture.log.GetCount());
}

TEST(PluginSkinObjects, ASkinReferringToOneInputGetsThatProxyOnly)
{
    CPublishFixture fixture;
    // The request has to be in the record before publishing, since the record decides which
    // objects are built.
    fixture.model.GetExposure().AddRequestedName("dsp.input2");
    PublishPluginObjects(fixture.plugin.connections, fixture.model, &fixture.model.GetExposure(), nullptr, nullptr,
                         nullptr, nullptr);
    // The comparison is exact: the last message appears without having been requested, but its
    // channel and cc children do not, nor does the input's paused form or info.
    EXPECT_EQ((std::set<std::string>{"dsp.input2", "midi.last_message"}), Ids(fixture.model));
    // Two timer proxies: the input's and the last message's; no proxy for the other indices.
    EXPECT_EQ(2u, fixture.timers.commands.size());

    auto* input = fixture.Find<TParamObject>("dsp.input2");
    ASSERT_NE(nullptr, input);
    // No tick is needed before the check, because the published object passes the write on to the
    // plug-in's own parameter.
    input->SetValue(4.0f);
    EXPECT_EQ(4.0f, fixture.plugin.inputs.objects[2]->GetValue());
}

// Runs the same steps twice. In the second run dsp.output0 itself is not in the model, so there is
// nothing to attach the listener to: that run checks the description and value of the paused form,
// and heard.runs stays 0 throughout.
TEST(PluginSkinObjects, APausedFormStopsAndResumesItsProxyAlsoWhenOnlyThePausedFormIsAskedFor)
{
    struct Row
    {
        char const* name;
        bool onlyPaused;
    };
    for (Row row : {Row{"everything published", false}, Row{"only the paused form requested", true}})
    {
        SCOPED_TRACE(row.name);
        CPublishFixture fixture;
        if (row.onlyPaused)
            fixture.model.GetExposure().AddRequestedName("dsp.output0.paused");
        PublishPluginObjects(fixture.plugin.connections, fixture.model,
                             row.onlyPaused ? &fixture.model.GetExposure() : nullptr, nullptr, nullptr, nullptr,
                             nullptr);
        auto* paused = fixture.Find<TParamObject>("dsp.output0.paused");
        ASSERT_NE(nullptr, paused);
        EXPECT_STREQ("dsp.output0.paused", paused->GetInfo().GetName());
        // Type 0 with a maximum of 1 is also what the MIDI enabled setting has, yet the text here
        // is the plain number 1.00 and not On.
        EXPECT_EQ(0, paused->GetInfo().GetType());
        EXPECT_EQ(1.0f, paused->GetInfo().GetMax());
        EXPECT_EQ("1.00", ValueText(paused->GetInfo(), 1.0f));
        // Both sides are booleans: the output may be missing exactly when only its paused form was
        // requested.
        EXPECT_EQ(row.onlyPaused, fixture.Find<TConstParamObject>("dsp.output0") == nullptr);

        // The output's value is read live; the pause holds back its notifications.
        auto* proxy = dynamic_cast<DataModel::Objects::CConstCaptureParamTimerProxy*>(
            row.onlyPaused ? nullptr : fixture.Find<TConstParamObject>("dsp.output0"));
        CCountingCommand heard;
        if (proxy != nullptr)
            proxy->GetValueChangedEvent().Connect(&heard);
        paused->SetValue(1.0f);
        EXPECT_EQ(1.0f, paused->GetValue());
        // This change falls into the pause, so the tick that follows must stay silent. It is held
        // back and not lost: after the pause is set to 0 the next tick delivers it, taking
        // heard.runs from 0 to 1 with no further write to the output.
        fixture.plugin.outputs.objects[0]->SetValue(0.5f);
        fixture.timers.Tick();
        EXPECT_EQ(0, heard.runs);
        paused->SetValue(0.0f);
        EXPECT_EQ(0.0f, paused->GetValue());
        fixture.timers.Tick();
        EXPECT_EQ(row.onlyPaused ? 0 : 1, heard.runs);
        // The listener is declared after the fixture and dies before it, so it has to be
        // disconnected while both still exist.
        if (proxy != nullptr)
            proxy->GetValueChangedEvent().Disconnect(&heard);
    }
}

TEST(PluginSkinObjects, MIDISettingsAreNamedAfterTheirParametersAndWriteTheSettings)
{
    CPublishFixture fixture;
    std::set<std::string> expected{"midi.last_message"};
    static char const* const suffixes[] = {"channel", "cc", "min", "max", "enabled"};
    // Three inputs with five suffixes each, plus the last message, make 16 ids. All of them are
    // requested below, and the exact comparison then also shows that no MIDI output or dsp object
    // slips in.
    for (int i = 0; i < 3; ++i)
        for (char const* suffix : suffixes)
            expected.insert("midi.input" + std::to_string(i) + "." + suffix);
    for (std::string const& id : expected)
        fixture.model.GetExposure().AddRequestedName(id.c_str());
    PublishPluginObjects(fixture.plugin.connections, fixture.model, &fixture.model.GetExposure(), nullptr, nullptr,
                         nullptr, nullptr);
    EXPECT_EQ(expected, Ids(fixture.model));

    struct Row
    {
        char const* id;
        char const* name;
        int type;
        float minimum, defaultValue, maximum;
        float written;
        char const* text;
    };
    // Setting 1 takes its name from input parameter 1, Gain. The checks after the loop confirm the
    // same pairing by index for 0 (Bypass) and 2 (Pan).
    const Row rows[] = {
        {"midi.input1.channel", "Gain Channel", 1, 0, 0, 16, 5, "5"},
        {"midi.input1.cc", "Gain CC", 1, 0, 65, 127, 74, "74"},
        {"midi.input1.min", "Gain min", 2, 0, 0, 10, 2, "2.00"},
        {"midi.input1.max", "Gain max", 2, 0, 0, 10, 8, "8.00"},
        {"midi.input1.enabled", "Gain Enabled", 0, 0, 0, 1, 1, "On"},
    };
    // Refers to the controller's own setting, so the checks after the loop see what arrived at the
    // source and not what the model reports.
    Audio::Plugin::IMIDICCSetting& setting = fixture.plugin.controller.GetMIDIInputSettings().GetAtMutable(1);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        auto* object = fixture.Find<TParamObject>(row.id);
        ASSERT_NE(nullptr, object);
        auto const& info = object->GetInfo();
        EXPECT_STREQ(row.name, info.GetName());
        EXPECT_EQ(row.type, info.GetType());
        EXPECT_EQ(row.minimum, info.GetMin());
        EXPECT_EQ(row.defaultValue, info.GetDefault());
        EXPECT_EQ(row.maximum, info.GetMax());
        EXPECT_EQ(row.text, ValueText(info, row.written));
        // Each row writes a different member, so the results can be checked together once the loop
        // is done.
        object->SetValue(row.written);
    }
    EXPECT_EQ(5, setting.GetChannel());
    EXPECT_EQ(74, setting.GetController());
    EXPECT_EQ(2.0f, setting.GetMin());
    EXPECT_EQ(8.0f, setting.GetMax());
    EXPECT_TRUE(setting.IsEnabled());
    EXPECT_STREQ("Bypass Channel", fixture.Find<TParamObject>("midi.input0.channel")->GetInfo().GetName());
    EXPECT_STREQ("Pan Enabled", fixture.Find<TParamObject>("midi.input2.enabled")->GetInfo().GetName());
}

// Five input and three output settings meet only three input and two output parameters. Index 2 of
// the inputs still finds Pan. Input 4 and output 2 find no parameter, so the parameter part of the
// name is empty and just the suffix with its leading space remains, as in " Channel".
TEST(PluginSkinObjects, MoreSettingsThanParametersNeverReadPastTheParameters)
{
    // Declared first: the sources outlive the model.
    Audio::Plugin::CMIDIController wide(5, 3);
    CPublishFixture fixture;
    // The controller has to be replaced before publishing, because the settings are taken from the
    // connections during that call.
    fixture.plugin.connections.SetMIDIController(&wide);
    PublishPluginObjects(fixture.plugin.connections, fixture.model, nullptr, nullptr, nullptr, nullptr, nullptr);
    struct Row
    {
        char const* id;
        char const* name;
    };
    const Row rows[] = {{"midi.input2.channel", "Pan Channel"},
                        {"midi.input4.channel", " Channel"},
                        {"midi.input4.min", " min"},
                        {"midi.output2.enabled", " Enabled"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        auto* object = fixture.Find<TParamObject>(row.id);
        ASSERT_NE(nullptr, object);
        EXPECT_STREQ(row.name, object->GetInfo().GetName());
    }
}

TEST(PluginSkinObjects, TheLastMessageIsReadOnlyWithChannelsOneToSixteenAndARefreshTime)
{
    CPublishFixture fixture;
    PublishPluginObjects(fixture.plugin.connections, fixture.model, nullptr, nullptr, nullptr, nullptr, nullptr);
    struct Row
    {
        char const* id;
        char const* name;
        float minimum, maximum;
    };
    // The channel starts at 1 here, while midi.input1.channel also allows 0. There is no column
    // for the default because it equals the minimum in both rows.
    for (Row row : {Row{"midi.last_message.channel", "Channel", 1, 16}, Row{"midi.last_message.cc", "CC", 0, 127}})
    {
        SCOPED_TRACE(row.id);
        // Read-only shows in the type: the lookup as a writable parameter fails, and the one as a
        // const parameter succeeds.
        EXPECT_EQ(nullptr, fixture.Find<TParamObject>(row.id));
        auto* object = fixture.Find<TConstParamObject>(row.id);
        ASSERT_NE(nullptr, object);
        EXPECT_STREQ(row.name, object->GetInfo().GetName());
        EXPECT_EQ(1, object->GetInfo().GetType());
        EXPECT_EQ(row.minimum, object->GetInfo().GetMin());
        EXPECT_EQ(row.minimum, object->GetInfo().GetDefault());
        EXPECT_EQ(row.maximum, object->GetInfo().GetMax());
        // Type 1 does not settle the text: this one has two decimals, while midi.input1.channel,
        // also type 1, prints 5 as "5".
        EXPECT_EQ("3.00", ValueText(object->GetInfo(), 3.0f));
    }
    Runtime::IDynamicObject* entry = fixture.model.GetAllObjects().Find("midi.last_message");
    ASSERT_NE(nullptr, entry);
    // The cast is valid only because the pointer was requested with the id of that same interface,
    // so the two must be changed together.
    auto* refresh = static_cast<Core::IRefreshTime*>(entry->GetInterfaceMutable(Core::IRefreshTime::InterfaceID));
    ASSERT_NE(nullptr, refresh);
    refresh->SetRefreshTime(20);
    EXPECT_EQ(20, refresh->GetRefreshTime());
    // The parent entry carries the refresh time but is no parameter itself. The values are found
    // in its two children.
    EXPECT_EQ(nullptr, entry->GetInterface(TConstParamObject::InterfaceID));

    Audio::Plugin::IMIDICCMessage& message = fixture.plugin.controller.GetLastMessage();
    // The message changes at the source and not through the model, so the timers run once before
    // the published values are read.
    message.SetChannel(7);
    message.SetController(21);
    fixture.timers.Tick();
    EXPECT_EQ(7.0f, fixture.Find<TConstParamObject>("midi.last_message.channel")->GetValue());
    EXPECT_EQ(21.0f, fixture.Find<TConstParamObject>("midi.last_message.cc")->GetValue());
}

TEST(PluginSkinObjects, ListenersHearTheInputsAndSettingsTheyFollow)
{
    CPublishFixture fixture;
    CCountingCommand first, second, midiInput, midiOutput;
    PublishPluginObjects(fixture.plugin.connections, fixture.model, nullptr, &first, &second, &midiInput, &midiOutput);
    struct Row
    {
        char const* id;
        float value;
        int first, second, midiInput, midiOutput;
    };
    // The first listener hears all four rows. The second hears all but dsp.input2, which is of
    // type 3. The MIDI listeners hear only the settings of their own side, so a write to
    // midi.input0.channel runs three commands once each.
    const Row rows[] = {
        {"dsp.input1", 3, 1, 1, 0, 0},
        {"dsp.input2", 3, 1, 0, 0, 0}, // type 3
        {"midi.input0.channel", 4, 1, 1, 1, 0},
        {"midi.output1.cc", 9, 1, 1, 0, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        first.runs = second.runs = midiInput.runs = midiOutput.runs = 0;
        // A write through a proxy is heard at once.
        fixture.Find<TParamObject>(row.id)->SetValue(row.value);
        EXPECT_EQ(row.first, first.runs);
        EXPECT_EQ(row.second, second.runs);
        EXPECT_EQ(row.midiInput, midiInput.runs);
        EXPECT_EQ(row.midiOutput, midiOutput.runs);
        // The tick comes after the checks, so any notification it might still cause is wiped by
        // the reset at the start of the next row.
        fixture.timers.Tick();
    }
    // Outputs have no listeners; clearing the model ends every subscription.
    first.runs = 0;
    fixture.plugin.outputs.objects[0]->SetValue(0.5f);
    fixture.timers.Tick();
    EXPECT_EQ(0, first.runs);
    // The listeners are declared after the fixture and die before its model, so the subscriptions
    // must be gone by then. The empty command list further down shows that the proxies' timers
    // went with them.
    fixture.model.Clear();
    fixture.plugin.inputs.objects[1]->SetValue(1.0f);
    fixture.timers.Tick();
    EXPECT_EQ(0, first.runs);
    EXPECT_TRUE(fixture.timers.commands.empty());
}

TEST(PluginSkinObjects, TheDefinesNameThePluginAndItsCountsWhenTheSourcesExist)
{
    CPluginObjects plugin;
    Containers::CNamedAttributes variables;
    SetPluginDefines(plugin.connections, variables);
    struct Row
    {
        char const* name;
        char const* value;
    };
    // Counts are stored as text, like the name. The two parameter counts match the indices used in
    // the other tests: inputs 0 to 2 and outputs 0 and 1.
    const Row rows[] = {{"PLUGIN_AUDIO_INPUTS_COUNT", "1"},
                        {"PLUGIN_AUDIO_OUTPUTS_COUNT", "2"},
                        {"PLUGIN_NAME", "Ambrel"},
                        {"PLUGIN_INPUT_PARAMS_COUNT", "3"},
                        {"PLUGIN_OUTPUT_PARAMS_COUNT", "2"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.value, variables.GetValue(row.name));
    }

    // With nothing connected no name is defined at all, not even one with an empty value or a
    // count of 0.
    Audio::Plugin::CGUIConnections empty;
    Containers::CNamedAttributes none;
    SetPluginDefines(empty, none);
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(none.CreateNamesIterator());
    names->First();
    EXPECT_TRUE(names->IsDone());
}

TEST(PluginSkinObjects, AModelFileSeesTheDefinesInBothPassesAndThePluginsObjects)
{
    Testing::TempFolder folder;
    const std::string path = folder.File("model.model");
    {
        // The enclosing block closes the stream, so the file is completely written before it is
        // loaded.
        std::ofstream file(path);
        // The link's source id is built from a define, so the pre-parse pass must know it.
        file << "<MODEL>\n"
                "  <STRING id=\"name\" default=\"$PLUGIN_NAME$\"/>\n"
                "  <PARAM id=\"counts\" max=\"100000\" "
                "default=\"$PLUGIN_AUDIO_INPUTS_COUNT$$PLUGIN_AUDIO_OUTPUTS_COUNT$$PLUGIN_INPUT_PARAMS_COUNT$"
                "$PLUGIN_OUTPUT_PARAMS_COUNT$\"/>\n"
                "  <PARAM id=\"copy\" max=\"10\"/>\n"
                "  <PARAM_LINK from=\"dsp.input$PLUGIN_AUDIO_OUTPUTS_COUNT$\" to=\"copy\"/>\n"
                "</MODEL>\n";
    }
    CPublishFixture fixture;
    // Takes the log off the model itself, so the messages examined below come by way of the log
    // handed to the load call.
    fixture.model.SetMessageLog(nullptr);
    CCountingCommand changed, notify;
    EXPECT_TRUE(LoadPluginModelFile(path.c_str(), fixture.model, fixture.plugin.connections, fixture.log, &changed,
                                    &notify, nullptr));
    // A message of type 0 fails the test and its text is shown; messages of other types are
    // tolerated.
    for (int i = 0; i < fixture.log.GetCount(); ++i)
        EXPECT_NE(0, fixture.log.GetMessage(i).type) << fixture.log.GetMessage(i).text.GetString();
    ASSERT_NE(nullptr, fixture.Find<TStringObject>("name"));
    EXPECT_STREQ("Ambrel", fixture.Find<TStringObject>("name")->GetValue());
    // The four defines stand side by side in the default, so 1, 2, 3 and 2 read as the single
    // number 1232. The file's max of 100000 leaves room for it.
    EXPECT_EQ(1232.0f, fixture.Find<TParamObject>("counts")->GetValue());
    // Only what the file refers to is published.
    EXPECT_NE(nullptr, fixture.Find<TParamObject>("dsp.input2"));
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("dsp.input1"));
    fixture.Find<TParamObject>("dsp.input2")->SetValue(6.0f);
    // The link's source id expands to dsp.input2, so this write passes on to copy without a tick,
    // and 6 lies below copy's max of 10.
    EXPECT_EQ(6.0f, fixture.Find<TParamObject>("copy")->GetValue());
    // A count of exactly 1 also shows that loading the file and setting up the link did not run
    // the listener.
    EXPECT_EQ(1, changed.runs);

    // Without the plug-in's publication the same file fails its link.
    CPublishFixture plain;
    // The link needs both the define that completes its source id and the published input, and
    // here it has neither.
    EXPECT_FALSE(LoadModelFile(path.c_str(), plain.model, plain.log));
}
