/*
 * Loads skin models through the factory and checks the actions and script commands that come out
 * of them. A fixture installs a recording function as the opener and requests action ids before
 * the parse, because a parse limited to requested objects leaves the rest unbuilt. Triggering an
 * action then returns the texts that reached the recorder. The recorder's list is file-level state
 * shared between tests, so the fixture's constructor and each trigger clear it. One test puts the
 * system opener in the recorder's place and points it at a small shell script; the script command
 * tests use a recording engine instead of the fixture.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "SkinEngine/IScriptEngine.h"
#include "SkinEngine/ICollection.h"
#include "datamodel/CConstCaptureString.h"
#include "datamodel/IConstAction.h"
#include "gui/osx/SystemOpen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace ModelFactoryTest;

namespace {

std::string ModelFile(const char* name) { return std::string(ORVEX_SKIN_TEST_DATA) + "/model/" + name; }

/// What the injected opener was asked to open, in order; nothing is launched.
std::vector<std::string> opened;

// The opener is a plain function pointer and cannot carry state, which is why the list lives
// outside the fixture. The text is copied, so an entry outlives the string it came from.
bool RecordOpen(char const* text)
{
    opened.push_back(text);
    return true;
}

/// A factory whose actions open through the recorder, with the named actions requested as a
/// UI element would.
struct CActionsFixture : CFactoryFixture
{
    // Parsing is left to each test, which can still change the opener or the log expectations
    // first. An id that is not listed here is not found after a parse limited to requested
    // objects.
    explicit CActionsFixture(std::initializer_list<const char*> actions)
    {
        opened.clear();
        factory.SetUrlOpener(&RecordOpen);
        for (const char* id : actions)
            model.GetExposure().AddRequestedName(id);
    }

    /// The texts that triggering the action opened.
    std::vector<std::string> Trigger(const char* id)
    {
        opened.clear();
        auto* action = Find<DataModel::Objects::IConstAction>(id);
        // A marker instead of an empty list lets a caller tell an action that was not built from
        // one that ran and opened nothing.
        if (action == nullptr)
            return {"<no action>"};
        action->Execute();
        return opened;
    }
};

} // namespace

TEST(ModelActions, OpenUrlOpensItsLiteralOrTheTextItsStringHoldsWhenTriggered)
{
    CActionsFixture fixture{"open_manual", "open_site",     "open_empty",    "open_option",
                            "open_script", "links[0].open", "links[1].open", "open_last_link"};
    EXPECT_TRUE(fixture.factory.Parse(ModelFile("actions.xml").c_str(), true));
    EXPECT_TRUE(Messages(fixture.log, 0).empty());
    EXPECT_TRUE(opened.empty()) << "building opens nothing";

    struct Row
    {
        const char* action;
        std::vector<std::string> opened;
    };
    // An empty text is still one call to the opener, unlike no call at all. "open_unasked" is not
    // among the requested ids, so it yields the marker. The option and script texts reach an
    // injected opener unchanged; the system opener is tested separately below.
    const Row rows[] = {
        {"open_manual", {"https://example.com/manual"}},
        {"open_site", {"https://example.com/a;b $(c) `d` \"e\""}},
        {"open_empty", {""}},
        {"open_option", {"--help"}},
        {"open_script", {"javascript:alert(1)"}},
        {"links[0].open", {"https://example.com/links[0]"}},
        {"links[1].open", {"https://example.com/links[1]"}},
        {"open_last_link", {"https://example.com/links[1]"}},
        {"open_unasked", {"<no action>"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.action);
        EXPECT_EQ(row.opened, fixture.Trigger(row.action));
    }

    auto* manual = fixture.Find<TStringObject>("manual");
    ASSERT_NE(nullptr, manual);
    // The action reads its string when it runs, not when it is built, so a value set after the
    // parse is what gets opened.
    manual->SetValue("/tmp/manual.pdf");
    EXPECT_EQ(std::vector<std::string>{"/tmp/manual.pdf"}, fixture.Trigger("open_manual"));

    // The item that the outer action opened goes: the action lets go of its string first.
    auto* links = fixture.Find<DataModel::ICollection>("links");
    ASSERT_NE(nullptr, links);
    // Going from two items to one removes links[1]. The outer action still exists, so the result
    // is an empty list and not the marker, and links[0] keeps working.
    links->SetCount(1);
    EXPECT_EQ(nullptr, fixture.Find<TStringObject>("links[1].url"));
    EXPECT_TRUE(fixture.Trigger("open_last_link").empty());
    EXPECT_EQ(std::vector<std::string>{"https://example.com/links[0]"}, fixture.Trigger("links[0].open"));
}

TEST(ModelActions, ActionsWithoutAnOpenerOrAStringOpenNothing)
{
    CActionsFixture fixture{"open_site"};
    // Replaces the recorder that the fixture installed. The action is still built: an empty
    // result, not the marker, shows that it was found and ran.
    fixture.factory.SetUrlOpener(nullptr);
    EXPECT_TRUE(fixture.factory.Parse(ModelFile("actions.xml").c_str(), true));
    EXPECT_TRUE(fixture.Trigger("open_site").empty());

    // The trigger above left the list empty. Of the three runs below only the middle one has a
    // string connected, so exactly one text is recorded.
    COpenUrlFunctionWrapperCommand command(&RecordOpen);
    command.Execute();
    DataModel::Objects::CConstCaptureString text("https://example.com/");
    command.Connect(text);
    command.Execute();
    // The text is declared after the command and is therefore destroyed before it, so the
    // connection ends while both exist.
    command.Disconnect();
    command.Execute();
    EXPECT_EQ(std::vector<std::string>{"https://example.com/"}, opened);
}

TEST(ModelActions, BadActionsAreReportedAndAnUnresolvedStringLeavesAnActionThatDoesNothing)
{
    CActionsFixture fixture{"no_function", "wrong_case", "no_url", "lone_quote", "not_a_string", "gain"};
    EXPECT_FALSE(fixture.factory.Parse(ModelFile("action-errors.xml").c_str(), true));
    // Errors do not stop the parse. The first five come from creating actions, the next two from
    // looking up the strings the actions refer to, and the fatal line closes the list.
    EXPECT_EQ((std::vector<std::string>{"Cannot create action, id field is empty.",
                                        "Cannot create action, 'function' field is empty.", "openUrl: unkown function",
                                        "Cannot create action, 'file_name' field is empty.",
                                        "'gain' : this object identifier already exists, use another identifier.",
                                        "': Unknown identifier (object does not exist).",
                                        "gain: Unknown read only string identifier (wrong object type).",
                                        "Fatal error: model parsing failed"}),
              Messages(fixture.log, 0));
    for (const char* id : {"no_function", "wrong_case", "no_url", "gain"})
        EXPECT_EQ(nullptr, fixture.Find<DataModel::Objects::IConstAction>(id)) << id;
    // These two were created before their string lookup failed, so they exist and run without
    // opening anything; a missing action would return the marker and fail here.
    for (const char* id : {"lone_quote", "not_a_string"})
        EXPECT_TRUE(fixture.Trigger(id).empty()) << id;
    EXPECT_NE(nullptr, fixture.Find<TParamObject>("gain")) << "the refused action's id stays the parameter's";
}

TEST(ModelActions, WithTheSystemOpenerTheOpenProgramGetsTheTextAsItsOneArgumentWithoutAShell)
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/orvex-actions-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string record = folder + "/record";
    const std::string recorder = folder + "/recorder";
    // Writes one line per argument.
    std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << record << "'\n";
    // The temporary stream was closed at the end of its statement, so the script is complete on
    // disk before it is made executable and run.
    ASSERT_EQ(0, chmod(recorder.c_str(), 0755));
    // This setting is not tied to the fixture and would carry over into later tests. Up to the
    // reset below only non-fatal checks are used, so a failed expectation does not skip it.
    GUI::SetSystemOpenProgram(recorder.c_str());

    CActionsFixture fixture{"open_site", "open_option", "open_script", "open_manual"};
    fixture.factory.SetUrlOpener(&GUI::OpenWithSystem);
    EXPECT_TRUE(fixture.factory.Parse(ModelFile("actions.xml").c_str(), true));
    for (const char* id : {"open_site", "open_option", "open_script", "open_manual"})
        fixture.Find<DataModel::Objects::IConstAction>(id)->Execute();
    GUI::SetSystemOpenProgram(nullptr);

    // Read straight after the actions ran, so the test depends on the opened program having
    // finished by then.
    std::ifstream in(record);
    std::ostringstream recorded;
    recorded << in.rdbuf();
    // Each argument becomes one line. The first text arrives whole, with its space, semicolon,
    // quotes and substitution characters intact, so nothing split or expanded it. "--help" and the
    // javascript text leave no line: the system opener did not pass them on.
    EXPECT_EQ("https://example.com/a;b $(c) `d` \"e\"\n"
              "https://example.com/manual\n",
              recorded.str());
    EXPECT_EQ(0, std::system(("rm -rf '" + folder + "'").c_str()));
}

namespace {

/// A script engine that hands out counting commands and notes what it was asked.
struct CRecordingScriptEngine : IScriptEngine
{
    // Counter and flag are references into the engine, because the command is gone by the time the
    // test looks at them. The engine therefore has to outlive its commands.
    struct CCountingCommand : Core::ICommand
    {
        CCountingCommand(int& runs, bool& deleted) : runs(runs), deleted(deleted) {}
        ~CCountingCommand() override { deleted = true; }
        void Execute() override { ++runs; }
        int& runs;
        bool& deleted;
    };

    Core::ICommand* CreateScriptCommand(char const* objectId, char const* script) override
    {
        requests.push_back(std::string(objectId) + ": " + script);
        // Ownership passes to the caller. All commands share one counter and one flag, so the
        // numbers are clear only while a single parameter has a script.
        return new CCountingCommand(runs, deleted);
    }
    void AttachModel(ISkinModel& model) override { attached.push_back(&model); }

    std::vector<std::string> requests;
    std::vector<ISkinModel*> attached;
    int runs = 0;
    bool deleted = false;
};

} // namespace

TEST(ModelActions, AScriptEngineGetsAValueChangedCommandPerScriptedParameterUntilTheModelGoes)
{
    // Declared outside the block because the command's destructor writes into it when the model
    // goes.
    CRecordingScriptEngine engine;
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser{log};
        CSkinModel model{nullptr, nullptr, &log};
        CSkinModelFactory factory{log, parser, model, nullptr, &engine};
        EXPECT_TRUE(factory.Parse(ModelFile("script-hook.xml").c_str(), false));
        parser.ResetHandlers();
        // One request although the model holds "plain" as well: a parameter without a script asks
        // the engine for nothing.
        EXPECT_EQ(std::vector<std::string>{"gain: show(gain)"}, engine.requests);
        EXPECT_EQ(std::vector<ISkinModel*>{&model}, engine.attached);

        LookupObject<TParamObject>(model.GetAllObjects(), "plain", false)->SetValue(0.5f);
        // Neither building the model nor changing the unscripted parameter ran the command.
        EXPECT_EQ(0, engine.runs);
        auto* gain = LookupObject<TParamObject>(model.GetAllObjects(), "gain", false);
        gain->SetValue(0.5f);
        gain->SetValue(0.25f);
        EXPECT_EQ(2, engine.runs);
        EXPECT_FALSE(engine.deleted);
    }
    EXPECT_TRUE(engine.deleted) << "the model owns the script's command";
    // Still two: taking the model down deletes the command without running it once more.
    EXPECT_EQ(2, engine.runs);
}

TEST(ModelActions, AParameterWhoseDescriptionFailedGetsNoScriptCommand)
{
    // The string takes the name under which the enumeration publishes its values first.
    const std::string path = ::testing::TempDir() + "orvex-script-refused.xml";
    // The STRING already holds "mode.enum_values", so publishing the enumeration's list under that
    // name is refused and the description counts as failed.
    std::ofstream(path) << "<MODEL><STRING id=\"mode.enum_values\"/>"
                           "<PARAM id=\"mode\" type=\"enumeration\" enum_values=\"a;b\" "
                           "on_value_changed_script=\"show(mode)\"/></MODEL>";
    CRecordingScriptEngine engine;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{log, parser, model, nullptr, &engine};
    EXPECT_FALSE(factory.Parse(path.c_str(), false));
    parser.ResetHandlers();
    // The parameter itself stays in the model; only its script command is left out.
    ASSERT_NE(nullptr, LookupObject<TParamObject>(model.GetAllObjects(), "mode", false));
    EXPECT_EQ(std::vector<std::string>{}, engine.requests);
    std::remove(path.c_str());
}
