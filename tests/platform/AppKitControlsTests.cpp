/*
 * Drives AppKit controls through Objective-C runtime messages and checks what a user would see:
 * states, selections, sent actions, scrolling and pixels. A fixture opens a key window, each test
 * adds controls to its content view, and simulated input or a scripted menu answer makes them act.
 * Actions arrive at one shared target that fills gFired, while runtime-made subclasses and
 * delegates write to Log(). Because these records, the modal script and its messages are shared by
 * the whole process, they have to be cleared before a case whose result is counted. Rendering
 * tests read pixels back from the window's backing, where rows count from the top while view
 * coordinates run upwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppKitTestSupport.h"
#include "GraphicsKitSupport.h"
#include "platform/coregraphics/CoreText.h"

using namespace AppKitRecorders;

namespace {

// Returns a reference that the caller owns and must release or pass on. The class goes by name, so
// tests can loop over control classes.
id New(const char* cls, NSRect frame)
{
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass(cls), S("alloc")), S("initWithFrame:"), frame);
}

// Constant strings need no release, so the result can be passed straight into a message. The cast
// relies on CFString and NSString being interchangeable.
NSString* Str(const char* text)
{
    return reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString(text)));
}

// Maps nil to a visible text, because building a std::string from a null pointer is undefined and
// a failed comparison should still print.
std::string Text(id string)
{
    const char* text = string ? objc_msgSend<const char*>(string, S("UTF8String")) : nullptr;
    return text ? text : "(nil)";
}

// The receiver of actions: records each sender and, for buttons, their state at that moment.
struct Fired
{
    // Not retained; use it to compare identity, not to send messages after the control is gone.
    id sender;
    NSInteger state;
};
// Global because the action method is a plain C function without access to the fixture. Cases that
// count actions clear it first.
std::vector<Fired> gFired;

// Reads the state while the action is running, which lets a test tell a toggle before the action
// from one after it. Senders that are not buttons, such as menu items, record 0.
void Fire(id, SEL, id sender)
{
    const bool button = objc_msgSend<BOOL>(sender, S("isKindOfClass:"), objc_getClass("NSButton"));
    gFired.push_back({sender, button ? objc_msgSend<NSInteger>(sender, S("state")) : 0});
}

// Builds the class once per process, since a class name can be registered only once. The object is
// kept for good: controls do not retain their target, so it has to outlive them.
id Target()
{
    static id target = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "AppKitControlsTarget", 0);
        // The type string says: returns void, takes self, the selector and one object. It has to
        // match the signature of Fire.
        class_addMethod(c, S("fired:"), objc_imp(Fire), "v@:@");
        objc_registerClassPair(c);
        return objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(c), S("alloc")), S("init"));
    }();
    return target;
}

// Both parts are needed: the target receives the message and the action names it.
void Aim(id control)
{
    objc_msgSend(control, S("setTarget:"), Target());
    objc_msgSend(control, S("setAction:"), S("fired:"));
}

/// Window coordinates of a view's point to the screen.
NSPoint ScreenOf(id view, NSPoint local)
{
    // A nil view means window coordinates, so this goes from view to window and the next step from
    // window to screen. For a button at (10, 10) in a window whose content starts at (100, 100),
    // local (5, 5) becomes (15, 15) and then (115, 115).
    const NSPoint base = objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), local, nil);
    return objc_msgSend<NSPoint>(objc_msgSend<id>(view, S("window")), S("convertBaseToScreen:"), base);
}

// Gives each test a visible 300 x 200 window and empty records.
class AppKitControls : public ::testing::Test
{
protected:
    AppKitControls()
    {
        // Clears what an earlier test may have left: an unused scripted answer would be taken by
        // the next menu, and old requests would shift the indexes that tests read.
        gFired.clear();
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        OrvexModalClearRequests();
        m_window = objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc"));
        // An initializer may return another object than the one allocated, so its result replaces
        // the pointer.
        m_window = objc_msgSend<id>(
            m_window, S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(100, 100, 300, 200),
            NSUInteger(NSTitledWindowMask | NSClosableWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
        // Otherwise closing the window would release it, and the destructor's release would be one
        // too many.
        objc_msgSend(m_window, S("setReleasedWhenClosed:"), NO);
        // Simulated keys go to the key window, so the window must be key before a test types.
        objc_msgSend(m_window, S("makeKeyAndOrderFront:"), nil);
    }
    ~AppKitControls() override
    {
        // Takes the window off the screen before the fixture's own reference is dropped.
        objc_msgSend(m_window, S("orderOut:"), nil);
        objc_msgSend(m_window, S("release"));
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        OrvexModalClearRequests();
        gFired.clear();
    }
    id Content() const { return objc_msgSend<id>(m_window, S("contentView")); }
    /// Adds a new control of the class to the content view (which keeps it).
    id Add(const char* cls, NSRect frame)
    {
        // The new view starts with one reference, addSubview: adds its own, and the release leaves
        // the content view as owner. The returned pointer is valid until the view is removed.
        id view = New(cls, frame);
        objc_msgSend(Content(), S("addSubview:"), view);
        objc_msgSend(view, S("release"));
        return view;
    }
    // Copies the texts, so the result does not change when messages are cleared later.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> all;
        for (size_t i = 0; i < OrvexModalMessageCount(); ++i)
            all.push_back(OrvexModalMessageAt(i));
        return all;
    }

    // Declared before the window pointer, it is constructed before the constructor body opens the
    // window and destroyed after the destructor body has released it.
    Fixture m_fixture;
    id m_window = nil;
};

TEST_F(AppKitControls, ASwitchTogglesOnAClickInsideAndThenSendsItsActionOnce)
{
    const struct
    {
        const char* name;
        bool enabled;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the button as their argument.
        void (*act)(id button);
        NSInteger state; // afterwards, from off
        size_t actions;
    } cases[] = {
        {"a click inside", true, [](id b) { OrvexUserClickView(reinterpret_cast<NSView*>(b)); }, NSOnState, 1},
        {"a press inside released outside", true,
         [](id b) {
             // The button is 100 wide, so x = 150 is outside. Button-up there cancels the click.
             OrvexUserPress(ScreenOf(b, NSMakePoint(5, 5)), OrvexLeftButton, 1);
             OrvexUserDrag(ScreenOf(b, NSMakePoint(150, 5)));
             OrvexUserRelease(ScreenOf(b, NSMakePoint(150, 5)));
         },
         NSOffState, 0},
        {"a press that leaves and comes back", true,
         [](id b) {
             // Where the button is released decides, not the path: the pointer leaves and returns,
             // and the click still counts once.
             OrvexUserPress(ScreenOf(b, NSMakePoint(5, 5)), OrvexLeftButton, 1);
             OrvexUserDrag(ScreenOf(b, NSMakePoint(150, 5)));
             OrvexUserRelease(ScreenOf(b, NSMakePoint(6, 6)));
         },
         NSOnState, 1},
        {"performClick:", true, [](id b) { objc_msgSend(b, S("performClick:"), nil); }, NSOnState, 1},
        {"a click on a disabled one", false, [](id b) { OrvexUserClickView(reinterpret_cast<NSView*>(b)); }, NSOffState,
         0},
        {"performClick: of a disabled one", false, [](id b) { objc_msgSend(b, S("performClick:"), nil); }, NSOffState,
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gFired.clear();
        id button = Add("NSButton", NSMakeRect(10, 10, 100, 20));
        // The type has to be set, because a momentary button would not keep its state after the
        // click.
        objc_msgSend(button, S("setButtonType:"), NSUInteger(NSSwitchButton));
        Aim(button);
        objc_msgSend(button, S("setEnabled:"), c.enabled ? YES : NO);
        c.act(button);
        EXPECT_EQ(c.state, objc_msgSend<NSInteger>(button, S("state")));
        // An assertion that stops the test, because the block below reads gFired[0].
        ASSERT_EQ(c.actions, gFired.size());
        if (c.actions == 1)
        {
            EXPECT_EQ(button, gFired[0].sender);
            EXPECT_EQ(NSOnState, gFired[0].state); // toggled before the action
        }
        // Drops the last reference and frees the spot, so that the next case's button at the same
        // place gets the clicks.
        objc_msgSend(button, S("removeFromSuperview"));
    }
}

TEST_F(AppKitControls, EachButtonTypeTakesItsNextStateOnAClick)
{
    const struct
    {
        const char* name;
        NSUInteger type;
        bool mixed;
        // The values are -1 for mixed, 0 for off and 1 for on.
        std::vector<NSInteger> states; // after each of four clicks, from off
    } cases[] = {
        {"momentary light", NSMomentaryLightButton, false, {0, 0, 0, 0}},
        {"push on/push off", NSPushOnPushOffButton, false, {1, 0, 1, 0}},
        {"switch", NSSwitchButton, false, {1, 0, 1, 0}},
        {"switch with a mixed state (on, off, mixed, on, ...)", NSSwitchButton, true, {-1, 1, 0, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        id button = Add("NSButton", NSMakeRect(10, 10, 100, 20));
        objc_msgSend(button, S("setButtonType:"), c.type);
        objc_msgSend(button, S("setAllowsMixedState:"), c.mixed ? YES : NO);
        std::vector<NSInteger> states;
        // Four clicks are enough to see a three-state cycle wrap: from off it goes to -1, 1, 0 and
        // again -1.
        for (int i = 0; i < 4; ++i)
        {
            objc_msgSend(button, S("performClick:"), nil);
            states.push_back(objc_msgSend<NSInteger>(button, S("state")));
        }
        EXPECT_EQ(c.states, states);
        objc_msgSend(button, S("removeFromSuperview"));
    }
}

// A view that takes first responder and lets keys pass up the chain.
BOOL Accepts(id, SEL) { return YES; }

// A plain NSView refuses to be first responder, so a subclass made at run time says yes. It
// handles no keys itself, which lets them travel on towards the window. The caller owns the
// returned view.
id NewKeyView(NSRect frame)
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "AppKitControlsKeyView", 0);
        class_addMethod(c, S("acceptsFirstResponder"), objc_imp(Accepts), "c@:");
        objc_registerClassPair(c);
        return c;
    }();
    // class_createInstance takes the place of alloc here; the 0 asks for no extra bytes.
    return objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), frame);
}

TEST_F(AppKitControls, AReturnTheFirstResponderLeavesClicksTheDefaultButtonOnce)
{
    id ok = Add("NSButton", NSMakeRect(200, 10, 80, 25));
    Aim(ok);
    // The window wants the button's cell here, not the button.
    objc_msgSend(m_window, S("setDefaultButtonCell:"), objc_msgSend<id>(ok, S("cell")));
    EXPECT_EQ(objc_msgSend<id>(ok, S("cell")), objc_msgSend<id>(m_window, S("defaultButtonCell")));
    id keys = NewKeyView(NSMakeRect(10, 100, 50, 50));
    objc_msgSend(Content(), S("addSubview:"), keys);
    objc_msgSend(keys, S("release"));
    // The focus must sit on a view that ignores Return; otherwise the key might be used up before
    // the window can offer it to the default button.
    ASSERT_TRUE(objc_msgSend<BOOL>(m_window, S("makeFirstResponder:"), keys));

    const struct
    {
        const char* name;
        const char* characters;
        unsigned short keyCode;
        bool enabled;
        size_t clicks;
    } cases[] = {
        {"Return", "\r", 36, true, 1},
        {"Enter", "\x03", 76, true, 1},
        {"another key", "a", 0, true, 0},
        {"Return with the button disabled", "\r", 36, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gFired.clear();
        objc_msgSend(ok, S("setEnabled:"), c.enabled ? YES : NO);
        OrvexUserKeyDown(c.characters, nullptr, c.keyCode);
        // The key-up is sent too, so a button that reacted to both halves of the stroke would show
        // up as two clicks.
        OrvexUserKeyUp(c.characters, nullptr, c.keyCode);
        ASSERT_EQ(c.clicks, gFired.size());
        if (c.clicks)
        {
            EXPECT_EQ(ok, gFired[0].sender);
        }
    }
    // Without a default button cell Return goes nowhere.
    gFired.clear();
    // The last case left the button disabled. Enabling it again makes the missing default cell the
    // only reason why nothing is sent.
    objc_msgSend(ok, S("setEnabled:"), YES);
    objc_msgSend(m_window, S("setDefaultButtonCell:"), nil);
    OrvexUserKeyDown("\r", nullptr, 36);
    EXPECT_TRUE(gFired.empty());
}

TEST_F(AppKitControls, PickingAPopUpItemSelectsItAndSendsItsActionWithTheItemAsSender)
{
    id popUp = Add("NSPopUpButton", NSMakeRect(10, 10, 120, 25));
    for (const char* title : {"Low", "Medium", "High"})
    {
        objc_msgSend<id>(popUp, S("addItemWithTitle:"), Str(title));
        // The action is set on each item rather than on the button, which is why the sender is
        // expected to be the item. lastItem is the one just added.
        Aim(objc_msgSend<id>(popUp, S("lastItem")));
    }
    ASSERT_EQ(3, objc_msgSend<NSInteger>(popUp, S("numberOfItems")));
    // The first item added is selected without a pick.
    EXPECT_EQ(0, objc_msgSend<NSInteger>(popUp, S("indexOfSelectedItem")));

    OrvexUserPickPopUpItem(reinterpret_cast<NSPopUpButton*>(popUp), 2);
    id high = objc_msgSend<id>(popUp, S("itemAtIndex:"), NSInteger(2));
    EXPECT_EQ(2, objc_msgSend<NSInteger>(popUp, S("indexOfSelectedItem")));
    EXPECT_EQ("High", Text(objc_msgSend<id>(popUp, S("titleOfSelectedItem"))));
    ASSERT_EQ(1u, gFired.size());
    EXPECT_EQ(high, gFired[0].sender);
    // The menu it showed, with the check mark of the item selected then.
    ASSERT_EQ(1u, OrvexModalRequestCount());
    // The record holds the menu as it was shown, before the pick took effect: Low still has the
    // mark, although High is selected by now.
    OrvexModalRecord record;
    ASSERT_TRUE(OrvexModalRequestAt(0, &record));
    EXPECT_EQ(OrvexRequestPopUpMenu, record.request);
    EXPECT_STREQ("[x] Low\nMedium\nHigh", record.menu);
    EXPECT_EQ(1, objc_msgSend<NSInteger>(high, S("state")));

    // Dismissing it changes and sends nothing; so does a pick on a disabled pop-up, whose
    // answer is taken back.
    gFired.clear();
    // An index of -1 stands for closing the menu without a choice.
    OrvexUserPickPopUpItem(reinterpret_cast<NSPopUpButton*>(popUp), -1);
    EXPECT_TRUE(gFired.empty());
    EXPECT_EQ(2, objc_msgSend<NSInteger>(popUp, S("indexOfSelectedItem")));
    objc_msgSend(popUp, S("setEnabled:"), NO);
    // A disabled pop-up opens no menu, so the queued answer is not used. It has to be withdrawn,
    // or the next menu of any control would take it; the message checked below reports that.
    OrvexUserPickPopUpItem(reinterpret_cast<NSPopUpButton*>(popUp), 0);
    EXPECT_TRUE(gFired.empty());
    EXPECT_EQ(2, objc_msgSend<NSInteger>(popUp, S("indexOfSelectedItem")));
    EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_NE(std::string::npos, Messages()[0].find("taken back"));

    // setObjectValue: selects by index, as the drop-down list does after a pick.
    objc_msgSend(popUp, S("setObjectValue:"), objc_msgSend<id>(objc_getClass("NSNumber"), S("numberWithInt:"), 1));
    objc_msgSend(popUp, S("synchronizeTitleAndSelectedItem"));
    EXPECT_EQ(1, objc_msgSend<NSInteger>(popUp, S("indexOfSelectedItem")));
}

TEST_F(AppKitControls, IndexOfItemCountsEveryItemAndIsMinusOneForAnItemOfAnotherMenu)
{
    id menu = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("initWithTitle:"), Str("Main"));
    id other = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("init"));
    id first = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), Str("First"), S("fired:"), Str(""));
    // The separator takes index 1, which puts the third entry at 2.
    objc_msgSend(menu, S("addItem:"), objc_msgSend<id>(objc_getClass("NSMenuItem"), S("separatorItem")));
    id third = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), Str("Third"), S("fired:"), Str(""));
    // Belongs to the other menu from the start, so looking it up in the first one must fail rather
    // than match by its action.
    id stranger =
        objc_msgSend<id>(other, S("addItemWithTitle:action:keyEquivalent:"), Str("Else"), S("fired:"), Str(""));
    const struct
    {
        const char* name;
        id item;
        NSInteger index;
    } cases[] = {
        {"the first", first, 0}, {"after a separator", third, 2}, {"of another menu", stranger, -1}, {"nil", nil, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.index, objc_msgSend<NSInteger>(menu, S("indexOfItem:"), c.item));
    }
    EXPECT_EQ(3, objc_msgSend<NSInteger>(menu, S("numberOfItems")));
    // An item belongs to one menu.
    objc_msgSend(menu, S("addItem:"), stranger);
    // The item that already has a menu was not taken in, so the count is unchanged.
    EXPECT_EQ(3, objc_msgSend<NSInteger>(menu, S("numberOfItems")));
    objc_msgSend(menu, S("release"));
    objc_msgSend(other, S("release"));
}

TEST_F(AppKitControls, APopUpCellRunsTheScriptedChoiceBeforePerformClickWithFrameReturns)
{
    id menu = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("init"));
    // With autoenabling off, the flags set below decide which items are enabled.
    objc_msgSend(menu, S("setAutoenablesItems:"), NO);
    id load = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), Str("Load"), S("fired:"), Str(""));
    id save = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), Str("Save"), S("fired:"), Str(""));
    objc_msgSend(menu, S("addItem:"), objc_msgSend<id>(objc_getClass("NSMenuItem"), S("separatorItem")));
    // No action: this item exists to open its sub-menu, and picking it alone sends nothing.
    id presets = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), Str("Presets"),
                                  static_cast<SEL>(nullptr), Str(""));
    id sub =
        objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("initWithTitle:"), Str("Presets"));
    objc_msgSend(sub, S("setAutoenablesItems:"), NO);
    objc_msgSend<id>(sub, S("addItemWithTitle:action:keyEquivalent:"), Str("Warm"), S("fired:"), Str(""));
    id bright = objc_msgSend<id>(sub, S("addItemWithTitle:action:keyEquivalent:"), Str("Bright"), S("fired:"), Str(""));
    objc_msgSend(menu, S("setSubmenu:forItem:"), sub, presets);
    // The items not listed here have no target; no case picks them and expects an action.
    for (id item : {load, save, bright})
        objc_msgSend(item, S("setTarget:"), Target());
    objc_msgSend(save, S("setEnabled:"), NO);
    objc_msgSend(bright, S("setState:"), NSInteger(1));

    // Builds an answer from an index in the menu and an index in the sub-menu, with -1 for no
    // choice. The separator counts, so pick(3, 1) opens Presets at index 3 and takes Bright, its
    // second item.
    const auto pick = [](NSInteger index, NSInteger subItem) {
        OrvexModalAnswer answer;
        answer.request = OrvexRequestPopUpMenu;
        answer.response = index;
        answer.submenuItems[0] = subItem;
        return answer;
    };
    const struct
    {
        const char* name;
        std::vector<OrvexModalAnswer> script;
        id fired; // the sender of the one action, or nil for none
        size_t messages;
    } cases[] = {
        {"an item of the sub-menu", {pick(3, 1)}, bright, 0},
        {"an item of the menu", {pick(0, -1)}, load, 0},
        {"a dismissal", {pick(-1, -1)}, nil, 0},
        {"a disabled item", {pick(1, -1)}, nil, 0},
        {"the item that opens the sub-menu", {pick(3, -1)}, nil, 0},
        {"no script", {}, nil, 1},
    };
    id view = Add("NSView", NSMakeRect(0, 0, 50, 50));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gFired.clear();
        OrvexModalClearMessages();
        OrvexModalClearRequests();
        // Answers must be queued before the click, because the menu runs to its end inside
        // performClickWithFrame:inView:.
        for (const OrvexModalAnswer& answer : c.script)
            ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));
        id cell = objc_msgSend<id>(objc_getClass("NSPopUpButtonCell"), S("alloc"));
        cell = objc_msgSend<id>(cell, S("initTextCell:pullsDown:"), Str(""), NO);
        // Keeps the cell from marking the selected item, so the recorded menu text below has no
        // check mark before Load.
        objc_msgSend(cell, S("setAltersStateOfSelectedItem:"), NO);
        objc_msgSend(cell, S("setMenu:"), menu);
        objc_msgSend(cell, S("selectItemAtIndex:"), NSInteger(0));
        // The click takes its answer from the script, which it uses up, instead of waiting.
        objc_msgSend(cell, S("performClickWithFrame:inView:"), NSMakeRect(10, 10, 10, 10), view);
        // Also holds for picks that send nothing: a dismissal or a disabled item uses its answer
        // up as well.
        EXPECT_EQ(0u, OrvexModalScriptAnswersLeft());
        ASSERT_EQ(c.fired ? 1u : 0u, gFired.size());
        if (c.fired)
        {
            EXPECT_EQ(c.fired, gFired[0].sender);
        }
        EXPECT_EQ(c.messages, Messages().size());
        OrvexModalRecord record;
        // A request is recorded even without a script; only its answered flag then differs, and
        // one message is logged.
        ASSERT_TRUE(OrvexModalRequestAt(0, &record));
        // Disabled items, separators and sub-menu openers are marked in the text. The items inside
        // the sub-menu are not listed.
        EXPECT_STREQ("Load\nSave (disabled)\n---\nPresets >", record.menu);
        EXPECT_EQ(!c.script.empty(), record.answered);
        objc_msgSend(cell, S("release"));
    }
    // The check mark of an item in a sub-menu is in the record of a pop-up of that menu.
    OrvexModalClearRequests();
    // This cell shows the sub-menu as its own menu, so its items appear in the record directly. No
    // answer is queued; the record is what matters.
    id cell = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSPopUpButtonCell"), S("alloc")),
                               S("initTextCell:pullsDown:"), Str(""), NO);
    objc_msgSend(cell, S("setMenu:"), sub);
    objc_msgSend(cell, S("performClickWithFrame:inView:"), NSMakeRect(0, 0, 10, 10), view);
    OrvexModalRecord record;
    ASSERT_TRUE(OrvexModalRequestAt(0, &record));
    EXPECT_STREQ("Warm\n[x] Bright", record.menu);
    objc_msgSend(cell, S("release"));
    objc_msgSend(sub, S("release"));
    objc_msgSend(menu, S("release"));
}

// Counters are global because the timer callbacks are plain C functions and get no context here.
int gDefaultTicks = 0;
int gTrackingTicks = 0;
void TickDefault(CFRunLoopTimerRef, void*) { ++gDefaultTicks; }
void TickTracking(CFRunLoopTimerRef, void*) { ++gTrackingTicks; }

TEST_F(AppKitControls, MenuTrackingRunsTheLoopInTheEventTrackingModeWhileTheUserChooses)
{
    gDefaultTicks = gTrackingTicks = 0;
    const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
    // First fires after 0.05 s and then every 0.05 s. The two timers differ in their run loop mode
    // and counter, so the counts reveal which mode was running.
    CFRunLoopTimerRef normal = CFRunLoopTimerCreate(nullptr, now + 0.05, 0.05, 0, 0, TickDefault, nullptr);
    CFRunLoopTimerRef tracking = CFRunLoopTimerCreate(nullptr, now + 0.05, 0.05, 0, 0, TickTracking, nullptr);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), normal, kCFRunLoopDefaultMode);
    // Added to the tracking mode alone; in a mode shared with the default one it would prove
    // nothing.
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), tracking, reinterpret_cast<CFStringRef>(NSEventTrackingRunLoopMode));
    id popUp = Add("NSPopUpButton", NSMakeRect(10, 10, 120, 25));
    objc_msgSend<id>(popUp, S("addItemWithTitle:"), Str("One"));
    OrvexModalAnswer answer;
    answer.request = OrvexRequestPopUpMenu;
    answer.response = 0;
    // A second: twenty periods of the timers, of which a loaded machine still runs a few.
    answer.seconds = 1.0;
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&answer));

    // The ticks say which modes the menu's wait ran in.
    OrvexUserClickView(reinterpret_cast<NSView*>(popUp));
    // The default-mode timer must stay silent for the whole second that the menu is open.
    EXPECT_EQ(0, gDefaultTicks);
    EXPECT_GE(gTrackingTicks, 3);
    // Runs the default mode for a little over two periods, to show that the first timer works and
    // was silent only because of the mode.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.12, false);
    EXPECT_GE(gDefaultTicks, 1);
    // The run loop holds its own reference to each timer. Invalidating takes the timer out of the
    // loop, and the release drops the reference from creation; without the first step it would go
    // on ticking in later tests.
    for (CFRunLoopTimerRef timer : {normal, tracking})
    {
        CFRunLoopTimerInvalidate(timer);
        CFRelease(timer);
    }
}

// A run-time NSTextField subclass, as the text edit box makes it: its editing messages log and
// then run NSTextField's, and so does keyUp:.
void FieldNote(id self, SEL cmd, id argument)
{
    // One function serves four selectors, and cmd tells which message arrived.
    Log().push_back(sel_getName(cmd));
    // Finds the superclass from the object's own class. That holds as long as nothing derives from
    // this class: for an instance of a subclass the superclass would be this class again, and the
    // call would recurse without end.
    objc_super super{self, class_getSuperclass(object_getClass(self))};
    objc_msgSendSuper(&super, cmd, argument);
}

id NewRecordingField(NSRect frame)
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSTextField"), "AppKitControlsField", 0);
        // These messages each take one object and return nothing, so a single implementation and
        // type string fit them.
        for (const char* selector : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:", "keyUp:"})
            class_addMethod(c, S(selector), objc_imp(FieldNote), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), frame);
}

TEST_F(AppKitControls, TypingIntoAFieldBeginsEditingOnceChangesPerKeyAndEndsItOnce)
{
    const struct
    {
        const char* name;
        // How the edit ends. Leaving sends no action; Return ends editing, sends the action once,
        // and its key-up still reaches the field afterwards.
        void (*end)();
        std::vector<std::string> log;
        size_t actions;
    } cases[] = {
        {"leaving the field",
         [] { OrvexUserLeaveField(); },
         {"textDidBeginEditing:", "textDidChange:", "textDidChange:", "textDidChange:", "textDidEndEditing:"},
         0},
        {"Return",
         [] { OrvexUserTypeText("\r"); },
         {"textDidBeginEditing:", "textDidChange:", "textDidChange:", "textDidChange:", "textDidEndEditing:", "keyUp:"},
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new field for each case, so that the begin message belongs to this edit and not to an
        // earlier one.
        id field = NewRecordingField(NSMakeRect(10, 10, 120, 22));
        objc_msgSend(Content(), S("addSubview:"), field);
        objc_msgSend(field, S("release"));
        Aim(field);
        gFired.clear();
        // The click gives the field the focus, which the typed keys need. The log is cleared after
        // it so that only typing is recorded.
        OrvexUserClickView(reinterpret_cast<NSView*>(field));
        ASSERT_EQ(field, objc_msgSend<id>(m_window, S("firstResponder")));
        Log().clear();
        // Three letters must give one begin message and three change messages.
        OrvexUserTypeText("abc");
        // The key-ups of the letters reach the field too; keep the editing messages and the
        // key-up after them.
        std::vector<std::string> editing;
        for (const std::string& entry : Log())
            if (entry != "keyUp:")
                editing.push_back(entry);
        Log() = editing;
        c.end();
        EXPECT_EQ(c.log, Log());
        EXPECT_EQ("abc", Text(objc_msgSend<id>(field, S("stringValue"))));
        EXPECT_EQ(c.actions, gFired.size());
        objc_msgSend(field, S("removeFromSuperview"));
    }
}

TEST_F(AppKitControls, AFieldDeletesItsLastCharacterAndReplacesAllOfItsTextAfterSelectText)
{
    id field = Add("NSTextField", NSMakeRect(10, 10, 120, 22));
    // The text contains a two-byte character, and selecting it covers the whole text, so the first
    // typed letter replaces everything.
    objc_msgSend(field, S("setStringValue:"), Str("héllo"));
    objc_msgSend(field, S("selectText:"), nil);
    EXPECT_EQ(field, objc_msgSend<id>(m_window, S("firstResponder")));
    // The steps share one field and each builds on the text left by the one before. In the fifth,
    // the first delete takes the two bytes of the last character together and the second takes y,
    // leaving x.
    const struct
    {
        const char* typed;
        const char* text;
    } steps[] = {
        {"x", "x"},        // replaces the selected text
        {"yz", "xyz"},     // appends
        {"\x7f", "xy"},    // deletes the last character
        {"é", "xyé"},      // any UTF-8 character
        {"\x7f\x7f", "x"}, // a two-byte one at a time
        {"\x1b", "x"},     // Escape goes up the chain
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.typed);
        OrvexUserTypeText(step.typed);
        EXPECT_EQ(step.text, Text(objc_msgSend<id>(field, S("stringValue"))));
    }
    // A field that is not editable takes no keys and is no first responder.
    objc_msgSend(field, S("setEditable:"), NO);
    EXPECT_FALSE(objc_msgSend<BOOL>(field, S("acceptsFirstResponder")));
}

// Records the delegate's messages.
void DidSelect(id, SEL, id tabView, id item)
{
    // The index is looked up while the message is being delivered, so it shows the order of the
    // items at that moment, not after the change is complete.
    Log().push_back("didSelect:" + std::to_string(objc_msgSend<NSInteger>(tabView, S("indexOfTabViewItem:"), item)) +
                    ":" + Text(objc_msgSend<id>(item, S("label"))));
}

TEST_F(AppKitControls, ATabViewTellsItsDelegateOfEveryChangeOfSelection)
{
    static Class delegateClass = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "AppKitControlsTabDelegate", 0);
        class_addMethod(c, S("tabView:didSelectTabViewItem:"), objc_imp(DidSelect), "v@:@@");
        objc_registerClassPair(c);
        return c;
    }();
    // A delegate is not retained by its tab view, so the test owns it, and at the end detaches it
    // before the release.
    id delegate = objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(delegateClass), S("alloc")), S("init"));
    id tabs = Add("NSTabView", NSMakeRect(10, 10, 280, 180));
    // Set before any item is added, so that the selection of the first item is logged too.
    objc_msgSend(tabs, S("setDelegate:"), delegate);
    // The references stay with the test, so a page can still be asked for its window after its
    // item is gone.
    id pages[3];
    const char* labels[] = {"General", "MIDI", "Automation"};
    for (int i = 0; i < 3; ++i)
    {
        id item = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSTabViewItem"), S("alloc")),
                                   S("initWithIdentifier:"), nil);
        objc_msgSend(item, S("setLabel:"), Str(labels[i]));
        pages[i] = New("NSView", NSMakeRect(0, 0, 10, 10));
        objc_msgSend(item, S("setView:"), pages[i]); // the test keeps its reference to the end
        objc_msgSend(tabs, S("addTabViewItem:"), item);
        objc_msgSend(item, S("release"));
    }
    // The first item added is shown; the pages fill the area below the labels.
    EXPECT_EQ((std::vector<std::string>{"didSelect:0:General"}), Log());
    // The view is 180 high and the labels take 24, which leaves 156 for the pages.
    const NSRect content = objc_msgSend<NSRect>(tabs, S("contentRect"));
    EXPECT_EQ(156, content.size.height);
    EXPECT_EQ(content.size.height, objc_msgSend<NSRect>(pages[0], S("frame")).size.height);
    // The page's top-left corner in the tab view's coordinates, where y runs upwards: a page that
    // starts at 0 and is 156 high has its top at 156.
    const NSPoint topLeft =
        objc_msgSend<NSPoint>(pages[0], S("convertPoint:toView:"), NSMakePoint(0, content.size.height), tabs);
    EXPECT_EQ(156, topLeft.y); // below the 24-pixel strip of labels at the top of the 180
    EXPECT_EQ(objc_msgSend<id>(pages[0], S("window")), m_window);

    const struct
    {
        const char* name;
        void (*act)(id tabs);
        std::vector<std::string> log;
        NSInteger selected;
    } cases[] = {
        {"the user picks the second",
         [](id t) { OrvexUserPickTab(reinterpret_cast<NSTabView*>(t), 1); },
         {"didSelect:1:MIDI"},
         1},
        {"picking the shown one", [](id t) { OrvexUserPickTab(reinterpret_cast<NSTabView*>(t), 1); }, {}, 1},
        {"removing the selected one",
         [](id t) {
             // The log says index 2 because the delegate hears of Automation while MIDI is still
             // in the list. Once MIDI is gone, Automation has moved to index 1.
             objc_msgSend(t, S("removeTabViewItem:"), objc_msgSend<id>(t, S("tabViewItemAtIndex:"), NSInteger(1)));
         },
         {"didSelect:2:Automation"},
         1},
        {"removing the selected last one",
         [](id t) {
             // Only General and Automation are left. The removed item has no right neighbour, so
             // the selection moves left to index 0.
             objc_msgSend(t, S("removeTabViewItem:"), objc_msgSend<id>(t, S("tabViewItemAtIndex:"), NSInteger(1)));
         },
         {"didSelect:0:General"},
         0},
        {"removing one that is not selected",
         [](id t) {
             id first = objc_msgSend<id>(t, S("tabViewItemAtIndex:"), NSInteger(0));
             id item = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSTabViewItem"), S("alloc")),
                                        S("initWithIdentifier:"), nil);
             // Adding an item to a tab view that already shows one must not select it, and neither
             // adding nor removing it may reach the delegate.
             objc_msgSend(t, S("addTabViewItem:"), item);
             objc_msgSend(item, S("release"));
             objc_msgSend(t, S("removeTabViewItem:"), item);
             (void)first;
         },
         {},
         0},
    };
    // The cases run in order on one tab view, and each starts from the items and selection that
    // the previous one left.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        c.act(tabs);
        EXPECT_EQ(c.log, Log());
        id selected = objc_msgSend<id>(tabs, S("selectedTabViewItem"));
        EXPECT_EQ(c.selected, objc_msgSend<NSInteger>(tabs, S("indexOfTabViewItem:"), selected));
    }
    // The page of the removed item has left the window.
    EXPECT_EQ(nil, objc_msgSend<id>(pages[1], S("window")));
    // Must come before the release below, or the tab view would keep a pointer to a deleted object
    // until the window goes.
    objc_msgSend(tabs, S("setDelegate:"), nil);
    objc_msgSend(delegate, S("release"));
    for (id page : pages)
        objc_msgSend(page, S("release"));
}

// Turns a view's y axis downwards when installed as isFlipped.
BOOL Flipped(id, SEL) { return YES; }

// A document that paints its bounds blue with a red band along its top 10 rows.
void PaintBanded(id self, SEL, NSRect)
{
    // Drawing goes to the context that is current during drawRect:, reached through its graphics
    // port.
    id context = objc_msgSend<id>(objc_getClass("NSGraphicsContext"), S("currentContext"));
    auto port = static_cast<CGContextRef>(objc_msgSend<void*>(context, S("graphicsPort")));
    const NSRect b = objc_msgSend<NSRect>(self, S("bounds"));
    CGContextSetRGBFillColor(port, 0, 0, 1, 1);
    CGContextFillRect(port, CGRectMake(b.origin.x, b.origin.y, b.size.width, b.size.height));
    CGContextSetRGBFillColor(port, 1, 0, 0, 1);
    // The document itself is not flipped, so its top is at the high end of y: for a height of 300
    // the band covers 290 to 300. It is painted second because the blue fill covers the whole
    // bounds.
    CGContextFillRect(port, CGRectMake(b.origin.x, b.origin.y + b.size.height - 10, b.size.width, 10));
}

id NewBandedDocument(NSRect frame)
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "AppKitControlsBandedDocument", 0);
        // The type string spells out the NSRect passed by value as two structs of two floats each,
        // which fits a CGFloat that is a 32-bit float.
        class_addMethod(c, S("drawRect:"), objc_imp(PaintBanded), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), frame);
}

/// The backing's pixel at (x, y) from the top-left of the window's content, after a display.
uint32_t PixelAt(id window, size_t x, size_t y)
{
    // Renders first, so that changes made since the last display are in the pixels.
    CGContextRef backing = OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
    // Steps by the bitmap's own row size, which may be larger than 4 bytes times the width.
    const auto* row =
        static_cast<const uint8_t*>(CGBitmapContextGetData(backing)) + y * CGBitmapContextGetBytesPerRow(backing);
    uint32_t word;
    // Copies the four bytes rather than casting the pointer, which avoids alignment and aliasing
    // trouble. In the resulting word opaque red reads 0xFFFF0000 and opaque blue 0xFF0000FF.
    std::memcpy(&word, row + 4 * x, 4);
    return word;
}

TEST_F(AppKitControls, AScrollViewShowsItsDocumentFromTheTopOfAFlippedClipAndScrollsByLines)
{
    id scroll = Add("NSScrollView", NSMakeRect(0, 0, 100, 100));
    // The clip view replaced by a flipped one, as the scrollable pane does it.
    static Class flippedClip = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSClipView"), "AppKitControlsFlippedClip", 0);
        class_addMethod(c, S("isFlipped"), objc_imp(Flipped), "c@:");
        objc_registerClassPair(c);
        return c;
    }();
    // Takes over the frame of the clip view it replaces, so the layout is the same and only the
    // direction of y changes.
    id clip = objc_msgSend<id>(class_createInstance(flippedClip, 0), S("initWithFrame:"),
                               objc_msgSend<NSRect>(objc_msgSend<id>(scroll, S("contentView")), S("frame")));
    // Done before the document is set, because the document has to go into the new clip view. The
    // scroll view keeps the clip, so the test can release it.
    objc_msgSend(scroll, S("setContentView:"), clip);
    objc_msgSend(clip, S("release"));
    objc_msgSend(scroll, S("setHasVerticalScroller:"), YES);
    // Lets the scroller disappear when the document fits, which the end of the test depends on.
    objc_msgSend(scroll, S("setAutohidesScrollers:"), YES);
    objc_msgSend(scroll, S("setVerticalLineScroll:"), CGFloat(20));
    id document = NewBandedDocument(NSMakeRect(0, 0, 80, 300));
    objc_msgSend(scroll, S("setDocumentView:"), document);
    objc_msgSend(document, S("release"));
    ASSERT_EQ(document, objc_msgSend<id>(scroll, S("documentView")));

    // In the flipped clip's coordinates: y down from the document's top.
    const auto visible = [&] { return objc_msgSend<NSRect>(scroll, S("documentVisibleRect")); };
    // The scroller takes its width; the top of the document shows.
    EXPECT_EQ(85, objc_msgSend<NSSize>(scroll, S("contentSize")).width);
    EXPECT_EQ(0, visible().origin.y);
    EXPECT_EQ(100, visible().size.height);
    // The scroll view fills the bottom-left 100 x 100 of the 200-high content: its top row is
    // row 100 of the window; the document's red top band shows there.
    EXPECT_EQ(0xFFFF0000u, PixelAt(m_window, 10, 100));
    // The band is 10 rows high, so row 109 is its last and row 110 is already blue.
    EXPECT_EQ(0xFFFF0000u, PixelAt(m_window, 10, 109));
    EXPECT_EQ(0xFF0000FFu, PixelAt(m_window, 10, 110));
    // One line is 20. From 0, a line down gives 20; ten more would give 220 but stop at 300 - 100
    // = 200; two up give 200 - 40 = 160. Each row starts where the one before stopped.
    const struct
    {
        const char* name;
        CGFloat delta;
        CGFloat top; // of the visible part of the document
    } wheel[] = {{"a line down", -1, 20}, {"ten lines down, stopped at the end", -10, 200}, {"two lines up", 2, 160}};
    for (const auto& w : wheel)
    {
        SCOPED_TRACE(w.name);
        OrvexUserScroll(ScreenOf(scroll, NSMakePoint(40, 50)), w.delta); // over the document
        EXPECT_EQ(w.top, visible().origin.y);
        EXPECT_EQ(0xFF0000FFu, PixelAt(m_window, 10, 100)); // the band has scrolled away
    }
    // A document that fits needs no scroller and goes back into view.
    objc_msgSend(document, S("setFrameSize:"), NSMakeSize(80, 50));
    // A document 50 high fits into 100, so the scroller gives its 15 back, and the old offset of
    // 160 returns to 0.
    EXPECT_EQ(100, objc_msgSend<NSSize>(scroll, S("contentSize")).width);
    EXPECT_EQ(0, visible().origin.y);
}

TEST_F(AppKitControls, TabAndScrollViewsLayThemselvesOutAgainWhenTheirFrameChangesEitherWay)
{
    const struct
    {
        const char* name;
        // Both setters have to lead to the same new layout, since callers may use either one.
        void (*resize)(id view, NSSize size);
    } ways[] = {
        {"setFrame:",
         [](id v, NSSize size) {
             // Passes the old origin along, so both ways change nothing but the size.
             objc_msgSend(v, S("setFrame:"), NSRect{objc_msgSend<NSRect>(v, S("frame")).origin, size});
         }},
        {"setFrameSize:", [](id v, NSSize size) { objc_msgSend(v, S("setFrameSize:"), size); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        id tabs = Add("NSTabView", NSMakeRect(10, 10, 200, 150));
        id item = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSTabViewItem"), S("alloc")),
                                   S("initWithIdentifier:"), nil);
        id page = New("NSView", NSMakeRect(0, 0, 10, 10));
        objc_msgSend(item, S("setView:"), page);
        objc_msgSend(page, S("release"));
        objc_msgSend(tabs, S("addTabViewItem:"), item);
        objc_msgSend(item, S("release"));
        // Measures the height of the labels instead of assuming it. With a strip of 24 the page is
        // 126 high at first and must be 120 - 24 = 96 after the resize.
        const CGFloat strip = 150 - objc_msgSend<NSRect>(page, S("frame")).size.height;
        way.resize(tabs, NSMakeSize(240, 120));
        // The shown page follows the tab view's new size, below the same strip of labels.
        EXPECT_EQ(240, objc_msgSend<NSRect>(page, S("frame")).size.width);
        EXPECT_EQ(120 - strip, objc_msgSend<NSRect>(page, S("frame")).size.height);

        id scroll = Add("NSScrollView", NSMakeRect(0, 0, 100, 100));
        objc_msgSend(scroll, S("setHasVerticalScroller:"), YES);
        // The scroller's width is measured in the same way: with 15, the content must grow from 85
        // to 160 - 15 = 145. There is no horizontal scroller, so the height is the full 90.
        const CGFloat scroller = 100 - objc_msgSend<NSSize>(scroll, S("contentSize")).width;
        way.resize(scroll, NSMakeSize(160, 90));
        // The clip view fills the new size beside the scroller.
        EXPECT_EQ(160 - scroller, objc_msgSend<NSSize>(scroll, S("contentSize")).width);
        EXPECT_EQ(90, objc_msgSend<NSSize>(scroll, S("contentSize")).height);
        // Removes both views, so the second way of resizing starts with new ones.
        objc_msgSend(tabs, S("removeFromSuperview"));
        objc_msgSend(scroll, S("removeFromSuperview"));
    }
}

TEST_F(AppKitControls, ControlsMadeWithClassCreateInstanceOfARuntimeSubclassAreWholeControls)
{
    const char* classes[] = {"NSButton", "NSPopUpButton", "NSTextField", "NSTabView", "NSScrollView"};
    for (const char* name : classes)
    {
        SCOPED_TRACE(name);
        // A class name can be registered once per process, so each base class gets a subclass name
        // of its own.
        const std::string sub = std::string("AppKitControlsRuntime_") + name;
        Class cls = objc_allocateClassPair(objc_getClass(name), sub.c_str(), 0);
        objc_registerClassPair(cls);
        // This path does not go through alloc, so a control that did part of its setup there would
        // come out incomplete.
        id view = objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), NSMakeRect(0, 0, 80, 25));
        // The tab view and the scroll view are plain views rather than controls, so they have no
        // cell and no enabled flag.
        const bool control = std::strcmp(name, "NSTabView") != 0 && std::strcmp(name, "NSScrollView") != 0;
        // setEnabled: is a control's; a plain view does not answer it.
        EXPECT_EQ(control, objc_msgSend<BOOL>(view, S("respondsToSelector:"), S("setEnabled:")) != NO);
        if (control)
        {
            EXPECT_NE(nil, objc_msgSend<id>(view, S("cell")));
            objc_msgSend(view, S("setEnabled:"), NO);
            EXPECT_FALSE(objc_msgSend<BOOL>(view, S("isEnabled")));
        }
        objc_msgSend(view, S("release"));
    }
    EXPECT_FALSE(objc_msgSend<BOOL>(Content(), S("respondsToSelector:"), S("setEnabled:")));
    // setFont: takes the graphics kit's fonts, which are NSFont objects, and nothing else.
    id button = Add("NSButton", NSMakeRect(0, 0, 80, 25));
    // A size of 0 asks for the default size of the font.
    CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0, nullptr);
    objc_msgSend(button, S("setFont:"), reinterpret_cast<id>(const_cast<OrvexCTFont*>(font)));
    // A string is not a font, so this call must leave the one set just before in place.
    objc_msgSend(button, S("setFont:"), Str("DejaVu Sans"));
    EXPECT_EQ(reinterpret_cast<id>(const_cast<OrvexCTFont*>(font)), objc_msgSend<id>(button, S("font")));
    CFRelease(font);
}

TEST_F(AppKitControls, MenuItemsFollowTheirOwnFlagWithoutAutoenablingAndTheirTargetWithIt)
{
    const struct
    {
        const char* name;
        bool autoenables;
        // In two of the autoenabling rows the flag is the opposite of the expected result, which
        // shows that it is ignored there.
        bool flag;
        const char* action;
        bool enabled;
    } cases[] = {
        {"off: the flag on", false, true, "fired:", true},
        {"off: the flag off", false, false, "fired:", false},
        {"off: no action, the flag on", false, true, nullptr, true},
        {"on: a target that answers", true, false, "fired:", true},
        {"on: a target that does not answer", true, true, "unknownAction:", false},
        {"on: no action", true, true, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        id menu = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("init"));
        objc_msgSend(menu, S("setAutoenablesItems:"), c.autoenables ? YES : NO);
        id item = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), Str("Item"),
                                   c.action ? S(c.action) : static_cast<SEL>(nullptr), Str(""));
        // Set in each case, also where there is no action. This target implements fired: and not
        // unknownAction:, which is what autoenabling checks.
        objc_msgSend(item, S("setTarget:"), Target());
        objc_msgSend(item, S("setEnabled:"), c.flag ? YES : NO);
        // Makes the request at index 0 the one from this case.
        OrvexModalClearRequests();
        id cell = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSPopUpButtonCell"), S("alloc")),
                                   S("initTextCell:pullsDown:"), Str(""), NO);
        objc_msgSend(cell, S("setMenu:"), menu);
        // No answer is queued, so nothing is chosen, but the menu is still recorded with the
        // enabled state of its item.
        objc_msgSend(cell, S("performClickWithFrame:inView:"), NSMakeRect(0, 0, 10, 10), Content());
        OrvexModalRecord record;
        ASSERT_TRUE(OrvexModalRequestAt(0, &record));
        // Skips a leading check mark, which is four characters with its space, because this test
        // is about the enabled state and not the selection.
        EXPECT_EQ(c.enabled ? std::string("Item") : std::string("Item (disabled)"),
                  std::string(record.menu).substr(record.menu[0] == '[' ? 4 : 0));
        objc_msgSend(cell, S("release"));
        objc_msgSend(menu, S("release"));
    }
}

/// Whether any pixel of the rectangle (from the top-left) differs from the background.
bool HasInk(CGContextRef backing, NSRect r)
{
    // Expects a rectangle that lies within the bitmap, as there is no bounds check. Coordinates
    // are cut to whole pixels, and the right and bottom edges are not included.
    const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(backing));
    const size_t rowBytes = CGBitmapContextGetBytesPerRow(backing);
    for (size_t y = size_t(r.origin.y); y < size_t(r.origin.y + r.size.height); ++y)
        for (size_t x = size_t(r.origin.x); x < size_t(r.origin.x + r.size.width); ++x)
        {
            uint32_t word;
            std::memcpy(&word, data + y * rowBytes + 4 * x, 4);
            if (word != OrvexWindowBackground)
                return true;
        }
    return false;
}

TEST_F(AppKitControls, ADialogsPNGShowsEachControlInsideItsFrameWithTheMarkOnlyInTheBoxThatIsOn)
{
    // Frames in the 300 x 200 content view, y up; the pixel rectangles below are from the top.
    id on = Add("NSButton", NSMakeRect(20, 150, 120, 18));
    id off = Add("NSButton", NSMakeRect(20, 120, 120, 18));
    for (id box : {on, off})
        objc_msgSend(box, S("setButtonType:"), NSUInteger(NSSwitchButton));
    objc_msgSend(on, S("setTitle:"), Str("Bypass"));
    objc_msgSend(off, S("setTitle:"), Str("Learn"));
    objc_msgSend(on, S("setState:"), NSInteger(NSOnState));
    id ok = Add("NSButton", NSMakeRect(200, 20, 80, 25));
    objc_msgSend(ok, S("setTitle:"), Str("OK"));
    objc_msgSend(ok, S("setBezelStyle:"), NSUInteger(NSRoundedBezelStyle));
    id field = Add("NSTextField", NSMakeRect(20, 60, 150, 22));
    objc_msgSend(field, S("setStringValue:"), Str("abc"));

    KitTest::TempFolder folder;
    const std::string path = folder.File("dialog.png");
    // The return value is what vouches for the file; the checks below read the window's backing,
    // not the PNG.
    ASSERT_TRUE(OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(m_window), path.c_str()));
    CGContextRef backing = OrvexWindowBacking(reinterpret_cast<NSWindow*>(m_window));
    ASSERT_NE(nullptr, backing);
    // Turns a frame with y up into rows from the top of the 200-high content. The box that is on,
    // at y = 150 and 18 high, starts at row 200 - 150 - 18 = 32.
    const auto fromTop = [](NSRect f) {
        return NSMakeRect(f.origin.x, 200 - f.origin.y - f.size.height, f.size.width, f.size.height);
    };
    const struct
    {
        const char* name;
        id view;
    } controls[] = {{"the box that is on", on}, {"the box that is off", off}, {"the button", ok}, {"the field", field}};
    // Filled in the order of the table, so frames[0] is the box that is on and frames[1] the one
    // that is off.
    std::vector<NSRect> frames;
    for (const auto& c : controls)
    {
        SCOPED_TRACE(c.name);
        const NSRect frame = fromTop(objc_msgSend<NSRect>(c.view, S("frame")));
        frames.push_back(frame);
        EXPECT_TRUE(HasInk(backing, frame));
        // Text: ink right of the box, or in the middle third of the button and field.
        const NSRect text = c.view == ok ? NSMakeRect(frame.origin.x + 30, frame.origin.y + 6, 20, 13)
                                         : NSMakeRect(frame.origin.x + 19, frame.origin.y + 3, 20, 12);
        EXPECT_TRUE(HasInk(backing, NSMakeRect(text.origin.x, text.origin.y, text.size.width, text.size.height)));
    }
    // The mark: the middle of the 14-pixel box at the left of each switch.
    const auto middleOfBox = [&](const NSRect& f) { return NSMakeRect(f.origin.x + 5, f.origin.y + 7, 4, 4); };
    // Looks at one pixel, the top-left of the given rectangle. For the box that is on, this is
    // column 20 + 5 = 25 and row 32 + 7 = 39.
    const auto dark = [&](const NSRect& r) {
        const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(backing));
        uint32_t word;
        std::memcpy(&word, data + size_t(r.origin.y) * CGBitmapContextGetBytesPerRow(backing) + 4 * size_t(r.origin.x),
                    4);
        return KitTest::Red(word) < 100;
    };
    EXPECT_TRUE(dark(middleOfBox(frames[0])));
    EXPECT_FALSE(dark(middleOfBox(frames[1])));
    // Nothing outside the frames.
    const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(backing));
    // Counts the stray pixels instead of stopping at the first, so a failure shows how much was
    // drawn outside.
    int outside = 0;
    for (size_t y = 0; y < 200; ++y)
        for (size_t x = 0; x < 300; ++x)
        {
            // A point on the left or top edge belongs to a frame and one on the far edges does
            // not: a frame at x = 20 with width 120 covers columns 20 to 139.
            bool inFrame = false;
            for (const NSRect& f : frames)
                inFrame = inFrame || NSPointInRect(NSMakePoint(CGFloat(x), CGFloat(y)), f);
            uint32_t word;
            std::memcpy(&word, data + y * CGBitmapContextGetBytesPerRow(backing) + 4 * x, 4);
            // Adds 1 for a pixel that is outside the frames and not background.
            outside += !inFrame && word != OrvexWindowBackground;
        }
    EXPECT_EQ(0, outside);
}

} // namespace
