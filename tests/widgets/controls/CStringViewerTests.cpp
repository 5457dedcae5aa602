/*
 * Checks a viewer that mirrors a string object and a control that also writes to it. Listeners on
 * the viewer's or control's own events count what is passed on while the tests change the bound
 * string, either directly or through the control. Connect swaps the bound string, after which
 * reads, writes and notifications must follow the new one. The last test destroys both before it
 * changes the strings they were bound to.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CCaptureString.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"
#include "widgets/controls/CStringControl.h"
#include "widgets/controls/CStringViewer.h"

using namespace Orvex;
using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureString;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;

namespace {

/// A string object that holds no text at all, as some string objects may.
class CNullString : public CCaptureString
{
public:
    char const* GetValue() const override { return nullptr; }
};

} // namespace

TEST(CStringViewer, NotifiesOnConnectOnlyWhenTheTextDiffers)
{
    const struct
    {
        const char* what;
        const char* from;
        const char* to;
        // When set, the viewer is connected to a CNullString instead of the string filled from to.
        // The table treats null and empty as the same text: "" to null expects 0 notifications,
        // "Gain" to null expects 1.
        bool toNull;
        int expected;
    } cases[] = {
        {"the same text", "Gain", "Gain", false, 0},          {"another text", "Gain", "Trim", false, 1},
        {"from empty to a text", "", "Trim", false, 1},       {"from empty to no text", "", nullptr, true, 0},
        {"from a text to no text", "Gain", nullptr, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureString from;
        from.SetValue(c.from);
        CCaptureString to;
        CNullString null;
        to.SetValue(c.to);
        // A reference, not a copy: copying into a CCaptureString would slice off the override that
        // returns null.
        CCaptureString& target = c.toNull ? static_cast<CCaptureString&>(null) : to;
        CStringViewer viewer(from);
        // Attached after construction and before Connect, so the count holds only what Connect
        // itself announces.
        CListening changes(viewer.GetValueChangedEvent());
        viewer.Connect(target);
        EXPECT_EQ(changes.Count(), c.expected);
        // Both sides are char pointers, so this compares addresses: the viewer must hand out the
        // target's own buffer, or its null, and not an equal copy.
        EXPECT_EQ(viewer.GetValue(), target.GetValue()) << "the text is read through";
        EXPECT_EQ(&viewer.GetInfo(), &target.GetInfo());
        EXPECT_EQ(&viewer.GetObjectInfo(), &target.GetObjectInfo());
    }
}

TEST(CStringViewer, ForwardsEachChangeOfTheBoundStringButNotItsCapture)
{
    CCaptureString title;
    CCaptureString other;
    CStringViewer viewer(title);
    CListening changes(viewer.GetValueChangedEvent());
    CListening begins(viewer.GetBeginCaptureEvent());

    title.SetValue("a");
    // Writing the same text again must stay silent, so the three writes give 2 changes: to "a" and
    // to "b".
    title.SetValue("a");
    title.SetValue("b");
    EXPECT_EQ(changes.Count(), 2);
    EXPECT_STREQ(viewer.GetValue(), "b");

    title.BeginCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ(begins.Count(), 0);
    title.EndCapture();

    viewer.Connect(other);
    // Drops the earlier counts, so that the two checks below start from 0.
    changes.Reset();
    title.SetValue("c");
    EXPECT_EQ(changes.Count(), 0) << "the old string is no longer followed";
    other.SetValue("d");
    EXPECT_EQ(changes.Count(), 1);
}

TEST(CStringControl, WritesItsStringAndBracketsEditsWithItsOwnGesture)
{
    CCaptureString text;
    CStringControl control(text);
    std::vector<std::string> journal;
    CJournalEntry ownBegin(control.GetBeginCaptureEvent(), journal, "control begin");
    CJournalEntry ownEnd(control.GetEndCaptureEvent(), journal, "control end");
    CJournalEntry stringBegin(text.GetBeginCaptureEvent(), journal, "string begin");
    CJournalEntry stringEnd(text.GetEndCaptureEvent(), journal, "string end");
    CListening changes(control.GetValueChangedEvent());

    control.BeginCapture();
    // The second begin and the second end must leave no trace: the journal below holds one begin
    // and one end for each side, with the control's event ahead of the string's both times.
    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    control.SetValue("typed");
    EXPECT_STREQ(text.GetValue(), "typed");
    EXPECT_STREQ(control.GetValue(), "typed");
    EXPECT_EQ(changes.Count(), 1) << "the change comes back through the string";
    control.EndCapture();
    control.EndCapture();
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ(journal, (std::vector<std::string>{"control begin", "string begin", "control end", "string end"}));
}

TEST(CStringControl, ConnectMovesTheWritesToTheNewString)
{
    CCaptureString first;
    CCaptureString second;
    second.SetValue("second");
    CStringControl control(first);
    CListening changes(control.GetValueChangedEvent());

    // The bound text goes from "" to "second", which accounts for the single change.
    control.Connect(second);
    EXPECT_EQ(changes.Count(), 1);
    control.SetValue("typed");
    control.BeginCapture();
    EXPECT_STREQ(second.GetValue(), "typed");
    // Still the initial empty text, so the write after Connect did not reach the old string.
    EXPECT_STREQ(first.GetValue(), "");
    EXPECT_TRUE(second.IsCaptured());
    EXPECT_FALSE(first.IsCaptured());
    control.EndCapture();
}

TEST(CStringControl, DestroyedStringViewersLeaveNoListenerOnTheString)
{
    // Under AddressSanitizer a listener left behind is a use after free.
    CCaptureString text;
    CCaptureString other;
    auto control = std::make_unique<CStringControl>(text);
    auto viewer = std::make_unique<CStringViewer>(other);
    // The viewer has now been bound to both strings, so its listener must be gone from other after
    // Connect and from text after destruction.
    viewer->Connect(text);
    control.reset();
    viewer.reset();
    // Changing the text makes the string notify, which would call into a destroyed object if its
    // listener were still attached.
    text.SetValue("after");
    other.SetValue("after");
}
