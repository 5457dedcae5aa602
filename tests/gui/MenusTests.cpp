/*
 * Drives native menus through the C++ menu classes, with pop-ups answered from a script instead of
 * by a user. A test queues an answer, opens the pop-up, then compares the returned index, the run
 * counts of the actions and a text listing of the menu that was shown. Script, requests and
 * messages are global to the program, so the fixture clears them first and checks at the end that
 * no answer was left over. Other tests call a menu directly or through an item's native target,
 * and count destructions to check ownership.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StubWidgetRoot.h"
#include "WidgetsSupport.h"
#include "datamodel/CAction.h"
#include "gui/osx/CMenuBase.h"
#include "gui/osx/CPopupMenu.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace NativeViews;
using DataModel::Objects::CAction;
using GuiStubs::Counter;
using WidgetsSupport::TestWidget;

namespace {

/// A named action counting its runs; deaths counts its destruction.
class TestAction : public CAction
{
public:
    // The base class is built before runs, so at this point it may only keep the pointer and not
    // call it. The counter is a member, so the base must not delete it either, which the false
    // stands for.
    TestAction(char const* name, int* deaths = nullptr) : CAction(&runs, false), deaths(deaths)
    {
        GetActionInfo().SetName(name);
    }
    ~TestAction() override
    {
        if (deaths)
            ++*deaths;
    }
    Counter runs;
    int* deaths;
};

// A sub-menu that reports its destruction; unlike for TestAction, deaths must not be null here.
class TestSubMenu : public CMenu
{
public:
    TestSubMenu(char const* title, int* deaths) : CMenu(title), deaths(deaths) {}
    ~TestSubMenu() override { ++*deaths; }
    int* deaths;
};

// Queues the answer for the next pop-up: response is the native index in the top menu, or -1 for a
// dismissal, and submenu holds the index to pick inside the sub-menu. It must be called before
// Popup. A failed assertion leaves only this helper, not the test that called it.
void AnswerPopUp(NSInteger response, std::vector<NSInteger> submenu = {})
{
    OrvexModalAnswer answer;
    answer.request = OrvexRequestPopUpMenu;
    answer.response = response;
    for (size_t i = 0; i < submenu.size(); ++i)
        answer.submenuItems[i] = submenu[i];
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));
}

/// The menu the last pop-up request showed, one line per item.
std::string LastShownMenu()
{
    // Requests are kept in order, so the last one is at count - 1; the zero check comes first
    // because that subtraction would wrap around.
    OrvexModalRecord record;
    size_t const count = OrvexModalRequestCount();
    if (count == 0 || !OrvexModalRequestAt(count - 1, &record))
        return "(none)";
    return record.menu;
}

// The index is the native one, in which separators count as items.
id Item(IMenu& menu, NSInteger index)
{
    return objc_msgSend<id>(static_cast<id>(menu.GetNativeMenu()), S("itemAtIndex:"), index);
}

class MenuTest : public ::testing::Test
{
protected:
    MenuTest()
    {
        OrvexModalScriptClear();
        OrvexModalClearRequests();
        OrvexModalClearMessages();
        id window = fixture.Window(NSMakeRect(100, 100, 300, 200));
        widget.SetSize(Core::C2DSize(300, 200));
        EXPECT_TRUE(widget.CreateIn(objc_msgSend<id>(window, S("contentView"))));
    }
    ~MenuTest() override
    {
        // An answer still queued means that a pop-up the test expected was not opened.
        EXPECT_EQ(OrvexModalScriptAnswersLeft(), 0u) << "every scripted answer is taken";
        OrvexModalScriptClear();
    }

    /// Two action items, a separator and a plain item.
    void FillStandard()
    {
        // This gives the native indexes First 0, Second 1, separator 2 and Plain 3. With false the
        // actions stay owned by the fixture.
        popup.AddActionItem(&first, false);
        popup.AddActionItem(&second, false);
        popup.AddSeparator();
        popup.AddItem("Plain");
    }

    // Members are destroyed in reverse order: the popup goes before the actions it borrows, and
    // the native fixture goes last.
    Fixture fixture;
    TestWidget widget;
    TestAction first{"First"};
    TestAction second{"Second"};
    CPopupMenu popup;
};

TEST_F(MenuTest, PopupReturnsTheNativeIndexChosenAndRunsOnlyThatItemsAction)
{
    FillStandard();
    struct Row
    {
        char const* name;
        NSInteger answer;
        int result;
        int firstRuns;
        int secondRuns;
    };
    // The separator takes index 2, so the plain item answers 3. Only the rows with an action item
    // expect a run.
    Row const rows[] = {
        {"the plain item runs nothing", 3, 3, 0, 0},
        {"the second action item", 1, 1, 0, 1},
        {"dismissed with Escape", -1, -1, 0, 0},
        {"the first action item", 0, 0, 1, 0},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The same popup and actions serve each row, so the counters start again from zero.
        first.runs.count = second.runs.count = 0;
        AnswerPopUp(row.answer);
        EXPECT_EQ(popup.Popup(widget, Core::C2DPoint(150, 150)), row.result);
        EXPECT_EQ(first.runs.count, row.firstRuns);
        EXPECT_EQ(second.runs.count, row.secondRuns);
    }
    EXPECT_EQ(LastShownMenu(), "First\nSecond\n---\nPlain");
}

TEST_F(MenuTest, AChoiceInASubMenuRunsTheSubMenusActionAndThePopupAnswersNone)
{
    TestAction inner("Factory A");
    CMenu factory("Factory");
    factory.AddActionItem(&inner, false);
    FillStandard();
    popup.AddSubMenu(&factory, false);

    // Index 4 is the sub-menu's entry, after the four standard items, and 0 is the first item
    // inside it.
    AnswerPopUp(4, {0});
    // The result is the same as for a dismissed menu, so a caller cannot tell from it that an
    // action ran.
    EXPECT_EQ(popup.Popup(widget, Core::C2DPoint(150, 150)), -1);
    EXPECT_EQ(inner.runs.count, 1);
    EXPECT_EQ(first.runs.count + second.runs.count, 0);
    EXPECT_EQ(LastShownMenu(), "First\nSecond\n---\nPlain\nFactory >");
}

TEST_F(MenuTest, ActionItemsFollowTheirActionsEnabledState)
{
    // Disabling before the items are added checks that an item takes over the state its action
    // already has; the changes at the end check that it follows later ones.
    second.SetEnabled(false);
    FillStandard();
    EXPECT_FALSE(objc_msgSend<BOOL>(Item(popup, 1), S("isEnabled"))) << "disabled before it was added";
    EXPECT_TRUE(objc_msgSend<BOOL>(Item(popup, 0), S("isEnabled")));

    // A disabled item cannot be chosen: the scripted choice is refused and nothing runs.
    AnswerPopUp(1);
    EXPECT_EQ(popup.Popup(widget, Core::C2DPoint(150, 150)), -1);
    EXPECT_EQ(second.runs.count, 0);
    EXPECT_EQ(LastShownMenu(), "First\nSecond (disabled)\n---\nPlain");

    second.SetEnabled(true);
    first.SetEnabled(false);
    EXPECT_TRUE(objc_msgSend<BOOL>(Item(popup, 1), S("isEnabled")));
    EXPECT_FALSE(objc_msgSend<BOOL>(Item(popup, 0), S("isEnabled")));
}

TEST_F(MenuTest, ACheckMarkSetByIndexStaysWhereItWasWhenAnotherItemIsChosen)
{
    FillStandard();
    popup.SetItemChecked(1, true);
    EXPECT_EQ(objc_msgSend<NSInteger>(Item(popup, 1), S("state")), NSOnState);

    AnswerPopUp(0);
    // Choosing First must neither tick it nor clear the mark on Second: the marks belong to
    // whoever sets them.
    EXPECT_EQ(popup.Popup(widget, Core::C2DPoint(150, 150)), 0);
    EXPECT_EQ(LastShownMenu(), "First\n[x] Second\n---\nPlain");
    EXPECT_EQ(objc_msgSend<NSInteger>(Item(popup, 0), S("state")), NSOffState);
    EXPECT_EQ(objc_msgSend<NSInteger>(Item(popup, 1), S("state")), NSOnState);

    popup.SetItemChecked(1, false);
    EXPECT_EQ(objc_msgSend<NSInteger>(Item(popup, 1), S("state")), NSOffState);
}

TEST(Menu, ExecuteItemRunsNothingForIndexesWithoutAnActionRecord)
{
    Fixture fixture;
    TestAction action("Only");
    CMenu menu("Menu");
    // The separator is 0, the action 1 and the plain item 2, so the loop tries two negative
    // indexes, both items without an action, the first index past the end and one far beyond it.
    menu.AddSeparator();
    menu.AddActionItem(&action, false);
    menu.AddItem("Plain");
    // -1 is what the item target passes for an item it cannot find in the menu.
    for (int index : {-1, -2, 0, 2, 3, 100})
    {
        SCOPED_TRACE(index);
        menu.ExecuteItem(index);
        EXPECT_EQ(action.runs.count, 0);
    }
    // The action is the first one added but sits at native index 1, so the lookup must go by
    // native index and not by the order of actions.
    menu.ExecuteItem(1);
    EXPECT_EQ(action.runs.count, 1);
}

TEST(Menu, ChoosingAnItemThroughItsNativeTargetExecutesItsAction)
{
    Fixture fixture;
    TestAction action("Go");
    CMenu menu("Menu");
    menu.AddItem("Plain");
    menu.AddActionItem(&action, false);
    id item = Item(menu, 1);
    id target = objc_msgSend<id>(item, S("target"));
    SEL const selected = objc_msgSend<SEL>(item, S("action"));
    ASSERT_NE(target, nil);
    ASSERT_EQ(std::string(sel_getName(selected)), "menuItemSelected:");
    // Sends the item's own selector to its own target with the item as sender, as AppKit does for
    // a choice, so no menu has to be opened.
    objc_msgSend(target, selected, item);
    EXPECT_EQ(action.runs.count, 1);
    EXPECT_EQ(std::string(menu.GetTitle()), "Menu");
}

TEST(Menu, OwnedSubMenusAndActionsAreDeletedOnceAndBorrowedOnesSurvive)
{
    Fixture fixture;
    int subDeaths = 0, actionDeaths = 0;
    // The borrowed objects live outside the loop, so both rows use the same ones, and a wrong
    // delete in the first row would show in the count.
    TestSubMenu borrowed("Borrowed", &subDeaths);
    TestAction borrowedAction("Kept", &actionDeaths);
    struct Row
    {
        char const* name;
        bool clearFirst;
    };
    for (Row const row : {Row{"destroyed", false}, Row{"cleared recursively, then destroyed", true}})
    {
        SCOPED_TRACE(row.name);
        subDeaths = actionDeaths = 0;
        {
            CPopupMenu menu;
            auto* owned = new TestSubMenu("Owned", &subDeaths);
            owned->AddActionItem(new TestAction("Inner", &actionDeaths), true);
            owned->AddActionItem(&borrowedAction, false);
            menu.AddSubMenu(owned, true);
            menu.AddSubMenu(&borrowed, false);
            menu.AddActionItem(new TestAction("Outer", &actionDeaths), true);
            if (row.clearFirst)
            {
                // Here the owned objects must go at once, the nested action included; the
                // destructor that follows must then find nothing left to delete, so the counts
                // after the block stay the same.
                menu.Clear(true);
                EXPECT_EQ(subDeaths, 1);
                EXPECT_EQ(actionDeaths, 2);
            }
        }
        EXPECT_EQ(subDeaths, 1) << "the owned sub-menu only";
        EXPECT_EQ(actionDeaths, 2) << "the two owned actions, once each";
        // The borrowed action lost its listener: changing it reaches no freed record.
        borrowedAction.SetEnabled(false);
        borrowedAction.SetEnabled(true);
    }
}

} // namespace
