/*
 * Runs a button, a check box and a drop-down list inside a real framed window and compares the C++
 * side with the native controls. Simulated clicks, key presses and menu picks enter on the native
 * side; handlers and events come out as counts or as lines in a journal, whose order is part of
 * what is checked. A control has to be placed in the container before its native view can be asked
 * about, and several tests probe what is kept or dropped before that moment. The last test renders
 * the window and reads pixels from the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NativeViewsSupport.h"
#include "WidgetsSupport.h"
#include "graphics/FontFunctions.h"
#include "graphics/IFont.h"
#include "gui/osx/CButton.h"
#include "gui/osx/CCheckBoxBase.h"
#include "gui/osx/CDropDownListWidgetBase.h"
#include "gui/osx/CFrameWindow.h"
#include "gui/osx/RuntimeClasses.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Widgets;
using namespace NativeViews;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;
using Journal = std::vector<std::string>;

namespace {

// Sizes become pairs so that one EXPECT_EQ compares both numbers and prints them when they differ.
std::pair<int, int> Dims(Core::C2DSize const& s) { return {s.width, s.height}; }
std::pair<int, int> Dims(int width, int height) { return {width, height}; }

id Native(IWidget& widget) { return static_cast<id>(widget.GetNativeView()); }

/// The button type, which the cell keeps.
NSUInteger ButtonType(id button)
{
    return objc_msgSend<NSUInteger>(objc_msgSend<id>(button, S("cell")), S("buttonType"));
}

// Asks the runtime for the object's actual class, so a subclass made at run time shows under its
// own name.
std::string ClassOf(id object) { return GetClassName(object_getClass(object)); }

// Builds the class name expected for a control, such as the prefixed "CButton" followed by
// "_NSButton". The prefixed name is a new array that belongs to the caller, so it is copied into
// the string before it is deleted.
std::string RuntimeName(char const* name, char const* cocoaClass)
{
    char* prefixed = MakeRuntimeClassName(name);
    std::string full = std::string(prefixed) + "_" + cocoaClass;
    delete[] prefixed;
    return full;
}

/// A check box whose handler the test picks (none by default).
class TestCheckBox : public CCheckBoxBase
{
public:
    // Counts how often the control asks, which shows that a click asks again and that SetChecked
    // does not ask.
    IButtonEventsHandler* GetEventsHandler() override
    {
        ++asked;
        return handler;
    }
    IButtonEventsHandler* handler = nullptr;
    int asked = 0;
};

/// Journals the clicks it gets with the check box's state at that moment.
class ClickJournal : public IButtonEventsHandler
{
public:
    // The journal and the box are held by reference and must outlive this handler.
    ClickJournal(Journal& journal, CCheckBoxBase& box, char const* name) : journal(journal), box(box), name(name) {}
    void OnClicked() override { journal.push_back(name + (box.IsChecked() ? " clicked on" : " clicked off")); }
    Journal& journal;
    CCheckBoxBase& box;
    std::string name;
};

// A drop-down list whose handler the test picks; without one it stays null.
class TestList : public CDropDownListWidgetBase
{
public:
    IDropDownListEventsHandler* GetEventsHandler() override { return handler; }
    IDropDownListEventsHandler* handler = nullptr;
};

/// Journals each call with the item the pop-up shows at that moment.
class SelectionJournal : public IDropDownListEventsHandler
{
public:
    // Takes the native view itself, so it can only be made after the list has been placed.
    SelectionJournal(Journal& journal, id popUp) : journal(journal), popUp(popUp) {}
    void OnSelectionBegin() override { journal.push_back("begin, showing " + Shown()); }
    void OnItemSelected(int index) override { journal.push_back("item " + std::to_string(index)); }
    void OnSelectionEnd(int index) override { journal.push_back("end " + std::to_string(index)); }
    // Reads the native selection at the time of the call, which tells whether the pop-up had
    // already changed when the handler ran.
    std::string Shown() { return std::to_string(objc_msgSend<NSInteger>(popUp, S("indexOfSelectedItem"))); }
    Journal& journal;
    id popUp;
};

/// A framed window with a plain container widget over its content, in which the controls are
/// created. Controls declared by a test go before the window; the two buttons that the window's
/// default button manager may register are declared before it, so they outlive it.
class ControlsTest : public ::testing::Test
{
protected:
    // The order matters: the window needs its native handle before the container can be created in
    // its content view. The focus comes last, so that simulated key presses reach this window.
    ControlsTest()
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        window.SetPosition(Core::C2DPoint(100, 100));
        window.SetSize(Core::C2DSize(320, 162));
        EXPECT_TRUE(window.CreateWithNativeParent(nullptr));
        container.SetSize(Core::C2DSize(320, 140));
        EXPECT_TRUE(container.CreateIn(WidgetsSupport::ContentView(static_cast<id>(window.GetNativeHandle()))));
        window.SetFocus(true);
    }
    ~ControlsTest() override
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
    }

    // Position and size are set before the native view exists, so creation has to take them over.
    // A failed assertion ends only this helper, not the test.
    template <class Control>
    void Place(Control& control, int x, int y, int width, int height)
    {
        control.SetPosition(Core::C2DPoint(x, y));
        control.SetSize(Core::C2DSize(width, height));
        ASSERT_TRUE(control.CreateInWidget(container));
    }

    Fixture fixture;
    CButton ok, cancel;
    CFrameWindow window;
    WidgetsSupport::TestWidget container;
};

TEST_F(ControlsTest, EachControlHasItsSizeBeforeCreationAndItsClassAfterwards)
{
    CButton button;
    TestCheckBox box;
    TestList list;
    struct Row
    {
        // The row holds a reference to the base class, so one loop can run the same checks on
        // three different control types.
        char const* name;
        CWidget& control;
        int width;
        int height;
        char const* cocoaClass;
    };
    for (Row const& row : {Row{"CButton", button, 80, 25, "NSButton"}, Row{"CCheckBoxBase", box, 18, 18, "NSButton"},
                           Row{"CDropDownListWidgetBase", list, 80, 25, "NSPopUpButton"}})
    {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.control.IsCreated());
        EXPECT_EQ(Dims(row.control.GetSize()), Dims(row.width, row.height));

        // Creation under a parent without a view must fail and leave the control unchanged, since
        // the same control is created properly right after.
        WidgetsSupport::TestWidget uncreated;
        EXPECT_FALSE(row.control.CreateInWidget(uncreated)) << "a parent without a view";
        EXPECT_FALSE(row.control.IsCreated());

        ASSERT_TRUE(row.control.CreateInWidget(container));
        EXPECT_EQ(ClassOf(Native(row.control)), RuntimeName(row.name, row.cocoaClass));
        EXPECT_EQ(Dims(row.control.GetSize()), Dims(row.width, row.height));
        EXPECT_TRUE(row.control.CanBecomeKeyView());
        // Without a mixed state a click can only switch between on and off.
        EXPECT_EQ(objc_msgSend<BOOL>(Native(row.control), S("allowsMixedState")), NO);
    }
}

TEST_F(ControlsTest, AButtonIsARoundedMomentaryButtonWhoseEveryClickNotifiesOnce)
{
    CButton button;
    CListening clicked(button.GetClickedEvent());
    // This title is dropped, not stored: after creation the native button shows "Button".
    button.SetTitle("Early"); // nothing native yet
    Place(button, 10, 10, 80, 25);
    id native = Native(button);
    EXPECT_EQ(ButtonType(native), NSUInteger(0));
    EXPECT_EQ(objc_msgSend<NSUInteger>(native, S("bezelStyle")), NSUInteger(1));
    EXPECT_STREQ(objc_msgSend<char const*>(objc_msgSend<id>(native, S("title")), S("UTF8String")), "Button");
    button.SetTitle("OK");
    EXPECT_STREQ(objc_msgSend<char const*>(objc_msgSend<id>(native, S("title")), S("UTF8String")), "OK");
    // A null title must clear the text instead of keeping "OK".
    button.SetTitle(nullptr);
    EXPECT_STREQ(objc_msgSend<char const*>(objc_msgSend<id>(native, S("title")), S("UTF8String")), "");

    // A click made by the program and one made by the user take different ways in, and each must
    // raise the count by exactly one.
    button.PerformClick();
    EXPECT_EQ(clicked.Count(), 1);
    OrvexUserClickView(static_cast<NSView*>(native));
    EXPECT_EQ(clicked.Count(), 2);
}

TEST_F(ControlsTest, AQuickSecondClickOnAButtonOrACheckBoxIsASecondClick)
{
    // A double click is two presses: each reaches the Cocoa class once, and so does each release.
    CButton button;
    CListening buttonClicks(button.GetClickedEvent());
    Place(button, 10, 10, 80, 25);
    TestCheckBox box;
    CListening boxClicks(box.GetClickedEvent());
    Place(box, 10, 50, 100, 18);
    // The number is the click count that the system attaches to a press: 1 for the first press of
    // a double click, 2 for the second. Each control gets both, so each must notify twice.
    for (NSInteger clicks : {1, 2})
    {
        OrvexUserClick(WidgetsSupport::ScreenPoint(Native(button), 5, 5), OrvexLeftButton, clicks);
        OrvexUserClick(WidgetsSupport::ScreenPoint(Native(box), 5, 5), OrvexLeftButton, clicks);
    }
    EXPECT_EQ(buttonClicks.Count(), 2);
    EXPECT_EQ(boxClicks.Count(), 2);
    EXPECT_FALSE(box.IsChecked()) << "ticked, then unticked";

    // The third click of a triple click too.
    OrvexUserClick(WidgetsSupport::ScreenPoint(Native(button), 5, 5), OrvexLeftButton, 3);
    EXPECT_EQ(buttonClicks.Count(), 3);
}

TEST_F(ControlsTest, TheDefaultButtonIsClickedByReturnAndOnlyItsOwnCellIsCleared)
{
    Place(ok, 10, 10, 80, 25);
    Place(cancel, 100, 10, 80, 25);
    CListening okClicked(ok.GetClickedEvent()), cancelClicked(cancel.GetClickedEvent());
    id native = static_cast<id>(window.GetNativeHandle());
    // Asks the window anew on each call, since the default cell changes between the checks.
    auto defaultCell = [&] { return objc_msgSend<id>(native, S("defaultButtonCell")); };

    ok.SetDefault(true);
    EXPECT_EQ(defaultCell(), objc_msgSend<id>(Native(ok), S("cell")));
    cancel.SetDefault(false);
    EXPECT_EQ(defaultCell(), objc_msgSend<id>(Native(ok), S("cell"))) << "not cancel's cell: left alone";
    // The key goes to the window and not to a button; the default cell is what turns Return into a
    // click on ok.
    OrvexUserKeyDown("\r", nullptr, 36);
    EXPECT_EQ(okClicked.Count(), 1);
    EXPECT_EQ(cancelClicked.Count(), 0);

    // Now the window's default cell is ok's own, so it is cleared, and the next Return leaves the
    // count at 1.
    ok.SetDefault(false);
    EXPECT_EQ(defaultCell(), nil);
    OrvexUserKeyDown("\r", nullptr, 36);
    EXPECT_EQ(okClicked.Count(), 1);

    CButton loose; // no window: nothing happens
    loose.SetDefault(true);
    loose.PerformClick();
}

TEST_F(ControlsTest, ARegisteredButtonGainingFocusBecomesTheWindowsDefaultAndReturnClicksIt)
{
    Place(ok, 10, 10, 80, 25);
    Place(cancel, 100, 10, 80, 25);
    CListening okClicked(ok.GetClickedEvent()), cancelClicked(cancel.GetClickedEvent());
    CDefaultButtonManager& manager = window.GetDefaultButtonManager();
    // Both buttons pass through the manager, which makes them known to it; ok is set last and is
    // the current default when the focus moves.
    manager.SetDefaultButton(&cancel);
    manager.SetDefaultButton(&ok);

    // AppKit moves the keyboard focus to cancel.
    ASSERT_EQ(objc_msgSend<BOOL>(Native(cancel), S("becomeFirstResponder")), YES);
    EXPECT_EQ(manager.GetDefaultButton(), &cancel);
    OrvexUserKeyDown("\r", nullptr, 36);
    EXPECT_EQ(cancelClicked.Count(), 1);
    EXPECT_EQ(okClicked.Count(), 0);

    // Null empties only the manager's record. The window keeps cancel's cell as its default, so
    // Return clicks cancel a second time.
    manager.SetDefaultButton(nullptr);
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    OrvexUserKeyDown("\r", nullptr, 36);
    EXPECT_EQ(cancelClicked.Count(), 2) << "cancel keeps its native role";
}

TEST_F(ControlsTest, PushLikeGivesAPushOnPushOffButtonAndOtherwiseASwitch)
{
    struct Row
    {
        bool pushLike;
        NSUInteger type;
        NSUInteger bezel;
    };
    for (Row const& row : {Row{true, NSPushOnPushOffButton, NSRoundedBezelStyle}, Row{false, NSSwitchButton, 0}})
    {
        SCOPED_TRACE(row.pushLike ? "push-like" : "switch");
        // Each row needs a new box, because the style is to be taken over at creation. The second
        // row sets nothing and so checks the default.
        TestCheckBox box;
        if (row.pushLike)
            box.SetPushLike(true); // before creation
        Place(box, 10, 10, 100, 18);
        EXPECT_EQ(ButtonType(Native(box)), row.type);
        EXPECT_EQ(objc_msgSend<NSUInteger>(Native(box), S("bezelStyle")), row.bezel);
    }
    // For a box that already has its native button, the type must change in both directions
    // without creating it again.
    TestCheckBox box;
    Place(box, 10, 40, 100, 18);
    box.SetPushLike(true); // after creation: at once
    EXPECT_EQ(ButtonType(Native(box)), NSUInteger(NSPushOnPushOffButton));
    box.SetPushLike(false);
    EXPECT_EQ(ButtonType(Native(box)), NSUInteger(NSSwitchButton));
}

TEST_F(ControlsTest, AClickOnACheckBoxRunsTheCurrentHandlerOnceThenTheClickedEvent)
{
    Journal journal;
    TestCheckBox box;
    EXPECT_FALSE(box.IsChecked()) << "no native control";
    Place(box, 10, 10, 100, 18);
    // Both handlers write to the same journal as the event, so the order of handler and event can
    // be read from it.
    ClickJournal first(journal, box, "first"), second(journal, box, "second");
    CJournalEntry event(box.GetClickedEvent(), journal, "event");

    box.handler = &first;
    OrvexUserClickView(static_cast<NSView*>(Native(box)));
    EXPECT_EQ(journal, (Journal{"first clicked on", "event"})) << "the handler reads the toggled state";
    EXPECT_TRUE(box.IsChecked());

    box.handler = &second; // asked again on every click
    OrvexUserClickView(static_cast<NSView*>(Native(box)));
    EXPECT_EQ(journal, (Journal{"first clicked on", "event", "second clicked off", "event"}));

    // The clicks above have already raised this count, so only the difference matters.
    int const asked = box.asked;
    box.SetChecked(true);
    EXPECT_TRUE(box.IsChecked());
    box.SetChecked(false);
    EXPECT_EQ(box.asked, asked) << "SetChecked runs no handler";
    EXPECT_EQ(journal.size(), 4u) << "SetChecked notifies nothing";

    // IsChecked reads the native state.
    objc_msgSend(Native(box), S("setState:"), NSInteger(NSOnState));
    EXPECT_TRUE(box.IsChecked());

    // The event does not depend on a handler: this click adds a single line to the journal.
    box.handler = nullptr; // no handler: the event still comes
    OrvexUserClickView(static_cast<NSView*>(Native(box)));
    EXPECT_EQ(journal.back(), "event");
}

// A handler that deletes its control, as one that rebuilds its panel does.
TEST_F(ControlsTest, AHandlerThatDeletesItsControlGetsNothingMoreAndTheControlTouchesNothingOfItself)
{
    // One handler serves both kinds of control and deletes the one in doomed during the call that
    // on names.
    struct Deleting : IButtonEventsHandler, IDropDownListEventsHandler, WidgetsSupport::TDeleteOnEntry<IWidget>
    {
        void OnClicked() override { Seen("clicked"); }
        void OnSelectionBegin() override { Seen("begin"); }
        void OnItemSelected(int) override { Seen("item"); }
        void OnSelectionEnd(int) override { Seen("end"); }
    };
    // A check box makes one call and a list makes three, and the deletion is tried in each of
    // them. After a deletion in "begin", for example, the list must not go on to "item" and "end",
    // nor read its own members.
    for (char const* on : {"clicked", "begin", "item", "end"})
    {
        SCOPED_TRACE(on);
        Deleting handler;
        handler.on = on;
        if (std::string(on) == "clicked")
        {
            // Created with new and not deleted here, because the handler deletes it during the
            // click.
            auto* box = new TestCheckBox;
            Place(*box, 10, 10, 100, 18);
            box->handler = &handler;
            handler.doomed = box;
            OrvexUserClickView(static_cast<NSView*>(Native(*box)));
        }
        else
        {
            // Two titles are needed, since the pick below takes index 1.
            auto* list = new TestList;
            Place(*list, 10, 10, 120, 25);
            for (char const* title : {"Linear", "Log"})
                list->AddItem(title);
            list->handler = &handler;
            handler.doomed = list;
            OrvexUserPickPopUpItem(static_cast<NSPopUpButton*>(Native(*list)), 1);
        }
        // A null pointer is the proof that the deletion happened in the call under test; without
        // this check a handler that was not reached would pass unnoticed.
        EXPECT_EQ(handler.doomed, nullptr) << "the handler ran";
    }
}

TEST_F(ControlsTest, ItemsExistOnlyInTheNativeListAndEachReportsItsIndex)
{
    TestList list;
    // The result 0 looks like a first index, yet nothing is stored; only the count tells the
    // difference.
    EXPECT_EQ(list.AddItem("early"), 0);
    EXPECT_EQ(list.GetItemCount(), 0) << "nothing was added without a native control";
    // Returns the number asked for even without a native control, and adds no items: the first
    // item after creation still gets index 0.
    EXPECT_EQ(list.ReserveItems(13, 24), 13);
    Place(list, 10, 10, 120, 25);
    id popUp = Native(list);
    EXPECT_EQ(objc_msgSend<BOOL>(popUp, S("pullsDown")), NO);
    // With automatic enabling on, AppKit would decide by itself which items can be chosen.
    EXPECT_EQ(objc_msgSend<BOOL>(popUp, S("autoenablesItems")), NO);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.AddItem(("item " + std::to_string(i)).c_str()), i);
    // A null title still makes an item, with an empty text and the next index, so later indexes do
    // not shift.
    EXPECT_EQ(list.AddItem(nullptr), 3);
    EXPECT_EQ(list.GetItemCount(), 4);
    id item = objc_msgSend<id>(popUp, S("itemAtIndex:"), NSInteger(3));
    EXPECT_STREQ(objc_msgSend<char const*>(objc_msgSend<id>(item, S("title")), S("UTF8String")), "");
    EXPECT_STREQ(sel_getName(objc_msgSend<SEL>(item, S("action"))), "menuItemSelected:");
}

TEST_F(ControlsTest, AUserPickFramesOneGestureAfterThePopUpShowsTheItemAndSelectItemRunsNothing)
{
    Journal journal;
    TestList list;
    Place(list, 10, 10, 120, 25);
    for (char const* title : {"Linear", "Log", "Exp"})
        list.AddItem(title);
    // Made after Place, because it needs the native pop-up.
    SelectionJournal handler(journal, Native(list));
    list.handler = &handler;

    list.SelectItem(2);
    EXPECT_EQ(objc_msgSend<NSInteger>(Native(list), S("indexOfSelectedItem")), NSInteger(2));
    EXPECT_TRUE(journal.empty()) << "SelectItem calls no handler";

    // The list showed item 2 before, so "showing 1" means that the pop-up had changed before the
    // first handler call. The pick is then framed by one begin and one end.
    OrvexUserPickPopUpItem(static_cast<NSPopUpButton*>(Native(list)), 1);
    EXPECT_EQ(journal, (Journal{"begin, showing 1", "item 1", "end 1"}));
    EXPECT_EQ(OrvexModalMessageCount(), 0u);

    // A click without a scripted answer dismisses the menu at once: no pick.
    journal.clear();
    OrvexUserClickView(static_cast<NSView*>(Native(list)));
    EXPECT_TRUE(journal.empty());
    // The unanswered menu leaves one message, which is cleared so that it does not count in later
    // checks.
    EXPECT_EQ(OrvexModalMessageCount(), 1u);
    OrvexModalClearMessages();

    // AppKit's -1, for an item that is not in the list's menu, reaches neither side.
    journal.clear();
    // The target is borrowed from item 0, but the sender decides which item is meant. The stray
    // item is in no menu, so its index comes out as -1.
    id target = objc_msgSend<id>(objc_msgSend<id>(Native(list), S("itemAtIndex:"), NSInteger(0)), S("target"));
    id stray = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenuItem"), S("alloc")),
                                S("initWithTitle:action:keyEquivalent:"), CFSTR("stray"), nullptr, CFSTR(""));
    objc_msgSend(target, S("menuItemSelected:"), stray);
    // The item came from alloc, so the test owns it and has to release it.
    objc_msgSend(stray, S("release"));
    EXPECT_TRUE(journal.empty());
    // The selection is still the one from the user's pick.
    EXPECT_EQ(objc_msgSend<NSInteger>(Native(list), S("indexOfSelectedItem")), NSInteger(1));
}

TEST_F(ControlsTest, AListKeepsACopyOfItsFontForNowAndForItsCreation)
{
    // One list gets its font before its native control exists, the other afterwards; both must end
    // up with a native font.
    TestList early, late;
    {
        std::unique_ptr<Graphics::IFont> given(Graphics::GetDefaultFont().Clone());
        early.SetFont(*given);
    } // the list's copy outlives the font it was given
    Place(early, 10, 10, 120, 25);
    Place(late, 10, 50, 120, 25);
    // A list that was given no font leaves the native one unset, so the font found later can only
    // come from SetFont.
    EXPECT_EQ(objc_msgSend<id>(Native(late), S("font")), nil);
    late.SetFont(Graphics::GetDefaultFont());
    for (TestList* list : {&early, &late})
    {
        id native = objc_msgSend<id>(Native(*list), S("font"));
        ASSERT_NE(native, nil);
        EXPECT_EQ(objc_msgSend<BOOL>(native, S("isKindOfClass:"), objc_getClass("NSFont")), YES);
    }
}

TEST_F(ControlsTest, AWindowWithEachControlRendersThem)
{
    TestCheckBox toggle, tick;
    TestList list;
    // Set before creation, whereas the titles and check marks below are set on the native
    // controls, after they are placed.
    toggle.SetPushLike(true);
    Place(ok, 10, 10, 90, 25);
    Place(toggle, 110, 10, 90, 25);
    Place(tick, 10, 50, 120, 18);
    Place(list, 10, 90, 140, 25);
    ok.SetTitle("OK");
    ok.SetDefault(true);
    toggle.SetTitle("MIDI");
    toggle.SetChecked(true);
    tick.SetTitle("Bypass");
    tick.SetChecked(true);
    for (char const* title : {"Linear", "Logarithmic", "Exponential"})
        list.AddItem(title);
    list.SelectItem(1);

    id native = static_cast<id>(window.GetNativeHandle());
    CGContextRef picture = OrvexWindowRender(static_cast<NSWindow*>(native));
    ASSERT_NE(picture, nullptr);
    if (char const* folder = std::getenv("ORVEX_GUI_PICTURES"))
        OrvexWindowWritePNG(static_cast<NSWindow*>(native), (std::string(folder) + "/controls.png").c_str());
    // Reads one 32-bit pixel: y times the bytes per row finds the row, which may be wider than the
    // visible pixels, and x then counts in whole words.
    auto pixel = [&](int x, int y) {
        auto const* row = static_cast<unsigned char const*>(CGBitmapContextGetData(picture)) +
                          std::size_t(y) * CGBitmapContextGetBytesPerRow(picture);
        return reinterpret_cast<uint32_t const*>(row)[x];
    };
    // The points follow from the places above: (12, 12) lies two pixels inside the button at (10,
    // 10), and (112, 12) two inside the toggle at (110, 10).
    EXPECT_EQ(pixel(12, 12), 0xFFF6F6F6u) << "the button's face";
    EXPECT_EQ(pixel(112, 12), 0xFFB9CBE4u) << "the pressed face of the checked push-like box";
    // The switch starts at (10, 50) and is 18 high, so y 59 is its middle row and x 16 lies inside
    // its box at the left.
    EXPECT_EQ(pixel(16, 59), 0xFF1A1A1Au) << "the mark in the checked switch's box";
    // This point is left of and above each control, so the window's own background must show.
    EXPECT_EQ(pixel(5, 5), OrvexWindowBackground);
}

} // namespace
