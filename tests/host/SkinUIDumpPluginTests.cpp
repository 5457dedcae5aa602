// skin-ui-dump --plugin over the four deliverables: each default skin loads with its bundle's
// instance as in the editor, fails without it, refuses what is not a bundle or a parameter; and
// the frames it reports bound where `orvex-host gui --set` changes the editor's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PngCompare.h"
#include "tests/support/RunTool.h"
#include "tests/support/TemporaryHome.h"

namespace {

// Ties a bundle to its source folder: name gives both the bundle's file name and the text expected
// on the dump's "plug-in:" line, folder the directory that holds the default skin.
struct SPlugin
{
    const char* name;
    const char* folder;
    const char* lastGain; // the id of the last gain, -60 to +60 dB
};
const SPlugin kPlugins[] = {{"Ambrel", "ambrel", "dsp.input3"},
                            {"Corvane", "corvane", "dsp.input2"},
                            {"Dessip", "dessip", "dsp.input1"},
                            {"Festor", "festor", "dsp.input1"}};

// Adds the suffix to a bare name, so "Ambrel" becomes Ambrel.aaxplugin in the directory set at
// build time.
std::string Bundle(const std::string& name) { return std::string(ORVEX_TEST_BUNDLES_DIR) + "/" + name + ".aaxplugin"; }

std::string DefaultSkin(const std::string& folder)
{
    return std::string(ORVEX_PLUGINS_DIR) + "/" + folder + "/data/Skins/default.xml";
}

// Takes the arguments by value because the tool and the skin are put in front of them; callers
// pass just what follows the skin.
OrvexTest::CToolResult Dump(const std::string& skin, std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), {ORVEX_SKIN_UI_DUMP, skin});
    return OrvexTest::RunTool(arguments);
}

/// The lines of the log that report a warning or an error.
std::string Complaints(const std::string& out)
{
    std::istringstream lines(out);
    std::string found;
    // A line counts when it begins with the prefix: rfind from position 0 can match nowhere else,
    // so an indented or quoted "error:" is left out.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0)
            found += line + "\n";
    return found;
}

/// One line of the dump's widget tree: class, frame and what it is bound to.
struct SWidget
{
    std::string kind;
    int x = 0, y = 0, width = 0, height = 0;
    std::string param;
    std::string text;

    // Half-open on both axes: with x = 10 and width = 5 the columns 10 to 14 are inside and 15 is
    // not, so two frames that touch share no pixel.
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

/// The quoted value after key in line ("" when there is none).
std::string Quoted(const std::string& line, const std::string& key)
{
    // The space before the key and the quote after it keep a longer word that ends in the key, or
    // a key without a quoted value, from matching.
    const std::size_t at = line.find(" " + key + " \"");
    if (at == std::string::npos)
        return {};
    // The 3 skips the space before the key and the space and quote after it: for ` param
    // "dsp.input1"` found at 0 the value begins at 0 + 5 + 3 = 8.
    const std::size_t begin = at + key.size() + 3;
    return line.substr(begin, line.find('"', begin) - begin);
}

// Collects the indented lines under "widgets:" in the order they are printed. Nesting is dropped,
// as the tests need just frames and bindings.
std::vector<SWidget> Widgets(const std::string& out)
{
    std::istringstream lines(out);
    std::vector<SWidget> widgets;
    bool inTree = false;
    for (std::string line; std::getline(lines, line);)
    {
        // An empty or unindented line closes the tree, so indented parameter and action lines
        // elsewhere in the output are not taken for widgets.
        if (line == "widgets:" || line.empty() || line[0] != ' ')
        {
            inTree = line == "widgets:";
            continue;
        }
        if (!inTree)
            continue;
        SWidget widget;
        const std::size_t start = line.find_first_not_of(' ');
        const std::size_t open = line.find(" (", start);
        // All four numbers must parse or the line is skipped. "  CGUIImageParamKnob (10, 20, 40 x
        // 40)" gives the frame 10, 20, 40, 40, and the text between the indent and " (" becomes
        // the kind.
        if (open == std::string::npos || std::sscanf(line.c_str() + open, " (%d, %d, %d x %d)", &widget.x, &widget.y,
                                                     &widget.width, &widget.height) != 4)
            continue;
        widget.kind = line.substr(start, open - start);
        widget.param = Quoted(line, "param");
        widget.text = Quoted(line, "text");
        widgets.push_back(widget);
    }
    return widgets;
}

class SkinUIDumpPlugin : public ::testing::Test
{
protected:
    // Under LeakSanitizer the tools' stderr stays free of suppression statistics.
    void SetUp() override { setenv("LSAN_OPTIONS", "print_suppressions=0", 1); }

    // GoogleTest builds a new fixture for each test, so files written here by one test are not
    // seen through another test's member.
    OrvexTest::CTemporaryHome m_home;
};

// Runs the tool once per bundle and reads its report. Both streams are checked, since complaints
// about the skin are looked for in the log on stdout while stderr has to be empty.
TEST_F(SkinUIDumpPlugin, EachDefaultSkinLoadsWithItsBundleWithoutAWarning)
{
    for (const SPlugin& plugin : kPlugins)
    {
        SCOPED_TRACE(plugin.name);
        const OrvexTest::CToolResult run = Dump(DefaultSkin(plugin.folder), {"--plugin", Bundle(plugin.name)});
        EXPECT_EQ(0, run.status) << run.out << run.err;
        EXPECT_EQ("", run.err);
        EXPECT_EQ("", Complaints(run.out));
        // The newlines at both ends pin a whole line, so a longer name that merely starts with
        // this one does not pass.
        EXPECT_NE(std::string::npos, run.out.find("\nplug-in: " + std::string(plugin.name) + "\n")) << run.out;
        // Bypass as the editor has it: a boolean with the instance's texts.
        EXPECT_NE(std::string::npos, run.out.find("\n  param dsp.input0 = 0 \"Off\" [0, 1] default 0\n")) << run.out;
        // Checks number, text, range and default together: a gain of 0 has to carry the sign and
        // the decimal of the instance's own text, "+0.0".
        EXPECT_NE(std::string::npos,
                  run.out.find("\n  param " + std::string(plugin.lastGain) + " = 0 \"+0.0\" [-60, 60] default 0\n"))
            << run.out;
        EXPECT_NE(std::string::npos, run.out.find("\n  action OpenMenu\n")) << run.out;
    }
}

// The counterpart of the test above: the same skins without --plugin. It shows that the ids come
// from the bundle's instance and are not known to the tool by itself.
TEST_F(SkinUIDumpPlugin, ADefaultSkinWithoutItsBundleFailsOnTheUnknownIds)
{
    for (const SPlugin& plugin : kPlugins)
    {
        SCOPED_TRACE(plugin.name);
        const OrvexTest::CToolResult run = Dump(DefaultSkin(plugin.folder));
        EXPECT_EQ(1, run.status) << run.out << run.err;
        EXPECT_NE(std::string::npos, run.out.find("\nerror: dsp.input0: Unknown identifier")) << run.out;
        EXPECT_NE(std::string::npos, run.out.find("\nerror: OpenMenu: Unknown identifier")) << run.out;
        // After such an error no widget tree may follow, so a caller cannot mistake a half-bound
        // skin for a loaded one.
        EXPECT_EQ(std::string::npos, run.out.find("widgets:"));
    }
}

TEST_F(SkinUIDumpPlugin, RefusesWhatIsNotABundleOrAParameterOfIt)
{
    const std::string text = m_home.Home() + "/notes.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(text) << "not a module\n";
    // Carries the bundle suffix but holds nothing, so the refusal has to come from the contents
    // and not from the name.
    const std::string folder = m_home.Home() + "/Empty.aaxplugin";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string festor = Bundle("Festor");
    // Status 1 stands for a request that was understood but failed, status 2 for a command line
    // that is answered with the usage text.
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string error; // what the one line on stderr holds
    } rows[] = {
        {"a missing path", {"--plugin", m_home.Home() + "/missing"}, 1, "no such file or folder"},
        {"a device", {"--plugin", "/dev/null"}, 1, "/dev/null is not a regular file"},
        {"a folder that is no bundle", {"--plugin", folder}, 1, "is not a plug-in bundle"},
        {"a file that is no module", {"--plugin", text}, 1, "cannot load " + text},
        {"an unknown parameter", {"--plugin", festor, "--set", "Volume=1"}, 1, "unknown parameter 'Volume'"},
        {"a text a parameter does not take", {"--plugin", festor, "--set", "Gain=loud"}, 1, "does not take the value"},
        {"a set without a value", {"--plugin", festor, "--set", "Gain"}, 1, "bad --set 'Gain'"},
        {"a set without a plug-in", {"--set", "Gain=1"}, 2, "usage: skin-ui-dump FILE"},
        {"two plug-ins", {"--plugin", festor, "--plugin", festor}, 2, "usage: skin-ui-dump FILE"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const OrvexTest::CToolResult run = Dump(DefaultSkin("festor"), row.arguments);
        EXPECT_EQ(row.status, run.status) << run.out << run.err;
        EXPECT_NE(std::string::npos, run.err.find(row.error)) << run.err;
        if (row.status == 1)
        {
            EXPECT_EQ(0u, run.err.find("skin-ui-dump: ")) << run.err;
            // The first newline must be the last character. On empty output both sides would be
            // npos and match, but the prefix check before it fails then.
            EXPECT_EQ(run.err.size() - 1, run.err.find('\n')) << "one line: " << run.err;
        }
        EXPECT_EQ(std::string::npos, run.out.find("widgets:"));
    }
}

// Links the two tools: the frames come from the dump, the pixels from two pictures of the editor,
// one plain and one with the gain set. Pixels that differ must lie in the frames bound to that
// gain.
TEST_F(SkinUIDumpPlugin, SettingAGainChangesTheGuiPictureOnlyInItsValueTextAndKnob)
{
    const struct
    {
        const char* bundle;
        const char* folder;
        const char* gain;
        const char* value;
    } cases[] = {
        {"Ambrel", "ambrel", "Gain (S)", "-24"},
        {"Corvane", "corvane", "Gain (L)", "12"},
        {"Dessip", "dessip", "Gain", "6"},
        {"Festor", "festor", "Gain", "-24"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        const std::string set = std::string(c.gain) + "=" + c.value;
        const OrvexTest::CToolResult dump = Dump(DefaultSkin(c.folder), {"--plugin", Bundle(c.bundle)});
        ASSERT_EQ(0, dump.status) << dump.err;
        const std::vector<SWidget> widgets = Widgets(dump.out);
        // The gain's label shows its name; its value text is the other text bound to it.
        std::string id;
        // Looks the id up through the label's text, so the table can name gains as a user sees
        // them and needs no ids.
        for (const SWidget& widget : widgets)
            if (widget.kind == "CGUIParamTextWidget" && widget.text == c.gain)
                id = widget.param;
        ASSERT_FALSE(id.empty()) << "no label shows " << c.gain << "\n" << dump.out;
        // Both point into widgets, which is const and lives to the end of this iteration, so they
        // stay valid.
        const SWidget* valueText = nullptr;
        const SWidget* knob = nullptr;
        for (const SWidget& widget : widgets)
            if (widget.param == id && widget.kind == "CGUIParamTextWidget" && widget.text != c.gain)
                valueText = &widget;
            else if (widget.param == id && widget.kind == "CGUIImageParamKnob")
                knob = &widget;
        ASSERT_NE(nullptr, valueText) << dump.out;
        ASSERT_NE(nullptr, knob) << dump.out;

        const std::string plain = m_home.Home() + "/plain.png", changed = m_home.Home() + "/set.png";
        // Ends with --png, so the picture's path has to be the next argument; that is why second
        // gets its path before --set.
        const std::vector<std::string> gui{ORVEX_HOST_TOOL, "gui", Bundle(c.bundle), "--png"};
        std::vector<std::string> first = gui, second = gui;
        first.push_back(plain);
        second.insert(second.end(), {changed, "--set", set});
        ASSERT_EQ(0, OrvexTest::RunTool(first).status);
        ASSERT_EQ(0, OrvexTest::RunTool(second).status);
        OrvexTest::CRgbaImage before, after;
        ASSERT_TRUE(OrvexTest::ReadPng(plain, before));
        ASSERT_TRUE(OrvexTest::ReadPng(changed, after));
        // The loops below read both pictures with the size of the second one, so unequal sizes
        // must stop the test here.
        ASSERT_EQ(before.width, after.width);
        ASSERT_EQ(before.height, after.height);
        int inText = 0, inKnob = 0, outside = 0;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                if (!std::equal(before.At(x, y), before.At(x, y) + 4, after.At(x, y)))
                {
                    // A pixel where the two frames overlap counts for both; outside grows just
                    // when neither frame holds it.
                    inText += valueText->Contains(x, y) ? 1 : 0;
                    inKnob += knob->Contains(x, y) ? 1 : 0;
                    outside += valueText->Contains(x, y) || knob->Contains(x, y) ? 0 : 1;
                }
        // Without these two lower bounds a --set that did nothing would pass, as two equal
        // pictures have no pixel outside either.
        EXPECT_GT(inText, 0) << set << " left the value text as it was";
        EXPECT_GT(inKnob, 0) << set << " left the knob as it was";
        EXPECT_EQ(0, outside) << set << " changed pixels outside the value text (" << valueText->x << ", "
                              << valueText->y << ", " << valueText->width << " x " << valueText->height
                              << ") and the knob";
    }
}

// Compares the picture drawn by the dump with the one saved by the host tool, both made from the
// same settings.
TEST_F(SkinUIDumpPlugin, ItsPictureIsTheEditorsButForTheUnitsOfTheValueTexts)
{
    // The editor's texts end with the unit, which a host does not see: only the parameter
    // texts may differ. Values away from the defaults put the knobs where the ranges say.
    const struct
    {
        const char* bundle;
        const char* folder;
        // Flags and values in the form both tools take, so one list is appended to both command
        // lines and the settings cannot drift apart.
        std::vector<std::string> sets;
    } cases[] = {
        {"Ambrel", "ambrel", {"--set", "Center=40", "--set", "Gain (S)=-24"}},
        {"Corvane", "corvane", {"--set", "Gain (L)=12", "--set", "Bypass=On"}},
        {"Dessip", "dessip", {"--set", "Gain=-50"}},
        {"Festor", "festor", {"--set", "Gain=33"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bundle);
        const std::string dumped = m_home.Home() + "/dump.png", saved = m_home.Home() + "/gui.png";
        std::vector<std::string> arguments{"--plugin", Bundle(c.bundle), "--png", dumped};
        arguments.insert(arguments.end(), c.sets.begin(), c.sets.end());
        const OrvexTest::CToolResult dump = Dump(DefaultSkin(c.folder), arguments);
        ASSERT_EQ(0, dump.status) << dump.err;
        std::vector<std::string> gui{ORVEX_HOST_TOOL, "gui", Bundle(c.bundle), "--png", saved};
        gui.insert(gui.end(), c.sets.begin(), c.sets.end());
        ASSERT_EQ(0, OrvexTest::RunTool(gui).status);
        OrvexTest::CRgbaImage tool, editor;
        ASSERT_TRUE(OrvexTest::ReadPng(dumped, tool));
        ASSERT_TRUE(OrvexTest::ReadPng(saved, editor));
        ASSERT_EQ(editor.width, tool.width);
        ASSERT_EQ(editor.height, tool.height);
        // Holds copies, because the vector returned by Widgets() is gone once the loop that fills
        // this one ends.
        std::vector<SWidget> texts;
        for (const SWidget& widget : Widgets(dump.out))
            if (widget.kind == "CGUIParamTextWidget")
                texts.push_back(widget);
        int outside = 0;
        // The frames are searched just for pixels that differ, since && stops at equal ones; a
        // difference inside a parameter text's frame is tolerated.
        for (int y = 0; y < tool.height; ++y)
            for (int x = 0; x < tool.width; ++x)
                if (!std::equal(tool.At(x, y), tool.At(x, y) + 4, editor.At(x, y)) &&
                    std::none_of(texts.begin(), texts.end(), [&](const SWidget& text) { return text.Contains(x, y); }))
                    ++outside;
        EXPECT_EQ(0, outside) << "pixels outside the parameter texts differ from the editor's";
    }
}

} // namespace
