/*
 * Runs the open and save dialogs against scripted modal panels, so no user is needed. A test sets
 * up a dialog, queues the panel's reply with Answer, and calls RunFor to get the path and the
 * success flag. LastRequest then tells what the dialog asked of the panel: folder, file name,
 * types and title. The script and the request log are shared outside the fixture, so an answer has
 * to be queued before the run it is meant for, and each test starts by clearing both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NativeViewsSupport.h"
#include "gui/osx/CFileOpenDialog.h"
#include "gui/osx/CFileSaveDialog.h"

using namespace Orvex::GUI::Dialogs;
using namespace NativeViews;

namespace {

class FileDialogTest : public ::testing::Test
{
protected:
    // Clears what an earlier test may have left behind; otherwise a stale answer could be taken by
    // the first dialog run here, or LastRequest could find an old record.
    FileDialogTest()
    {
        OrvexModalScriptClear();
        OrvexModalClearRequests();
        OrvexModalClearMessages();
    }
    ~FileDialogTest() override { OrvexModalScriptClear(); }

    static void Answer(int request, NSInteger response, char const* path)
    {
        OrvexModalAnswer answer;
        answer.request = request;
        answer.response = response;
        answer.path = path;
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the answer.
        ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));
    }

    /// Runs the dialog; the chosen path, or "(null)".
    static std::string RunFor(CFileDialog& dialog, bool& ok)
    {
        char* path = reinterpret_cast<char*>(1); // must be overwritten
        ok = dialog.Run(nullptr, &path);
        // The path is an array that the caller owns, so it is released here once the text is
        // copied. A null path is fine for the unique_ptr.
        std::unique_ptr<char[]> owned(path);
        return path ? std::string(path) : std::string("(null)");
    }

    static OrvexModalRecord LastRequest()
    {
        OrvexModalRecord record;
        // A function that returns a value cannot use ASSERT, so an empty log is reported by EXPECT
        // and the if keeps count - 1 from wrapping around.
        size_t const count = OrvexModalRequestCount();
        EXPECT_GT(count, 0u);
        if (count > 0)
            OrvexModalRequestAt(count - 1, &record);
        return record;
    }

    Fixture fixture;
};

TEST_F(FileDialogTest, TheSaveDialogAddsTheDefaultExtensionOnlyToAFileNameWithoutADot)
{
    struct Row
    {
        char const* typed;
        char const* extension;
        char const* result;
    };
    // The dot is looked for after the last slash: "My.Sound" stays as typed, while "My Sound"
    // becomes "My Sound.preset". A null and an empty extension both add nothing.
    Row const rows[] = {
        {"/Users/x/Presets/My Sound", "preset", "/Users/x/Presets/My Sound.preset"},
        {"/Users/x/Presets/My.Sound", "preset", "/Users/x/Presets/My.Sound"},
        // A dot in a folder name does not count: the file would otherwise lack its extension.
        {"/home/j.doe/Presets/My Sound", "preset", "/home/j.doe/Presets/My Sound.preset"},
        {"/Users/x/My.Presets/Bass", "preset", "/Users/x/My.Presets/Bass.preset"},
        {"/Users/x/Presets/My Sound", nullptr, "/Users/x/Presets/My Sound"},
        {"/Users/x/Presets/My Sound", "", "/Users/x/Presets/My Sound"},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.typed);
        CFileSaveDialog dialog;
        dialog.SetDefaultExtension(row.extension);
        Answer(OrvexRequestSavePanel, NSOKButton, row.typed);
        bool ok = false;
        EXPECT_EQ(RunFor(dialog, ok), row.result);
        EXPECT_TRUE(ok);
    }
}

TEST_F(FileDialogTest, BothPanelsOpenInTheInitialPathsFolderWithItsFileNameProposed)
{
    struct Row
    {
        char const* initial;
        char const* directory;
        char const* file;
    };
    // Backslashes count as separators and repeated ones collapse, so \a//b\\c.xml splits into
    // "/a/b/" and "c.xml". A path that ends in a slash proposes no file name.
    Row const rows[] = {
        {"/a/b/c.xml", "/a/b/", "c.xml"}, {"\\a//b\\\\c.xml", "/a/b/", "c.xml"},
        {"c.xml", "", "c.xml"}, // no folder: the panel's own
        {"/a/b/", "/a/b/", ""},           {nullptr, "", ""},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.initial ? row.initial : "(null)");
        CFileOpenDialog open;
        CFileSaveDialog save;
        for (CFileDialog* dialog : {static_cast<CFileDialog*>(&open), static_cast<CFileDialog*>(&save)})
        {
            // Sets another path first, so the null row proves that a null clears the earlier path
            // instead of leaving it in place.
            dialog->SetInitialPath("/somewhere/else.txt");
            dialog->SetInitialPath(row.initial);
            Answer(dialog == &open ? OrvexRequestOpenPanel : OrvexRequestSavePanel, NSCancelButton, nullptr);
            bool ok = true;
            RunFor(*dialog, ok);
            OrvexModalRecord const record = LastRequest();
            EXPECT_STREQ(record.asker, dialog == &open ? "NSOpenPanel" : "NSSavePanel");
            EXPECT_STREQ(record.directory, row.directory);
            EXPECT_STREQ(record.file, row.file);
        }
    }
}

TEST_F(FileDialogTest, CancelOrNoAnswerGivesFalseAndANullPath)
{
    for (bool scripted : {true, false})
    {
        SCOPED_TRACE(scripted ? "cancelled" : "no script");
        CFileOpenDialog dialog;
        if (scripted)
            Answer(OrvexRequestOpenPanel, NSCancelButton, nullptr);
        // Starts as true, so the false below has to come from the dialog.
        bool ok = true;
        EXPECT_EQ(RunFor(dialog, ok), "(null)");
        EXPECT_FALSE(ok);
    }
}

TEST_F(FileDialogTest, ThePanelsFilterByTheAddedExtensionsOnlyAndShowTheTitle)
{
    CFileOpenDialog any;
    Answer(OrvexRequestOpenPanel, NSOKButton, "/x/song.wav");
    bool ok = false;
    EXPECT_EQ(RunFor(any, ok), "/x/song.wav");
    EXPECT_STREQ(LastRequest().types, "") << "without AddFileType every type is allowed";

    CFileOpenDialog skins;
    skins.SetTitle("Choose a Skin");
    skins.AddFileType("Skin Files (*.xml)", "xml");
    // An entry with a null extension is skipped: the panel's type list below is just "xml".
    skins.AddFileType("ignored", nullptr);
    Answer(OrvexRequestOpenPanel, NSOKButton, "/x/skin.xml");
    EXPECT_EQ(RunFor(skins, ok), "/x/skin.xml");
    EXPECT_STREQ(LastRequest().types, "xml");
    EXPECT_STREQ(LastRequest().title, "Choose a Skin");

    CFileSaveDialog presets;
    presets.AddFileType("Presets Files (*.preset)", "preset");
    presets.AddFileType("Backups", "bak");
    Answer(OrvexRequestSavePanel, NSOKButton, "/x/a.preset");
    EXPECT_EQ(RunFor(presets, ok), "/x/a.preset");
    // The extensions reach the panel in the order they were added, joined by a comma.
    EXPECT_STREQ(LastRequest().types, "preset,bak");
}

} // namespace
