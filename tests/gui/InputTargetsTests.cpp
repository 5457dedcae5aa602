/*
 * Checks how mouse, keyboard and widget events travel through the target classes. CEvents supplies
 * ready-made events; the tables from MouseOperations and KeyOperations send them into a target,
 * one call per operation. What comes out at the far end is recorded, either as selectors by
 * CRecordingWindowProc or as operation names by CRecordingTarget and CVetoingTarget. The tests
 * compare these records with the expected lists, so a dropped, doubled or reordered call shows up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"
#include "gui/CNativeKeyboardTarget.h"
#include "gui/CNativeMouseTarget.h"
#include "gui/CNativeWidgetEventsHandler.h"
#include "gui/CTranslatedMouseEvent.h"
#include "gui/CWidgetEventsTarget.h"
#include "gui/IWindowProc.h"
#include "gui/osx/COSXEvents.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Private;

namespace {

SEL S(char const* name) { return sel_registerName(name); }

/// A window procedure that records the selector of every native event it gets.
class CRecordingWindowProc : public IWindowProc
{
public:
    void WindowProc(INativeEvent& event) override
    {
        // An event without a selector is still recorded, under a name of its own, so that it
        // differs from no call at all: one gives a list with "<no-op>", the other an empty list.
        calls.push_back(event.GetSelector() ? sel_getName(event.GetSelector()) : "<no-op>");
    }
    std::vector<std::string> calls;
};

/// The native calls behind the events: one wrapper per selector, no NSEvent needed.
struct CEvents
{
    // The native wrappers come before the events built from them. Members are initialized in
    // declaration order, so a wrapper moved below its event would be used before it is
    // constructed.
    COSXNativeNSEvent mouseNative{nil, S("mouseDown:"), nil};
    COSXNativeNSEvent keyNative{nil, S("keyDown:"), nil};
    COSXNativeNSEvent wheelNative{nil, S("scrollWheel:"), nil};
    COSXNativeBoolReturnEvent focusNative{nil, S("becomeFirstResponder")};
    COSXNativeEvent windowNative{nil, S("viewDidMoveToWindow")};
    COSXMouseEvent mouse{mouseNative, false, false, false};
    COSXKeyEvent key{keyNative};
    // Built from the same native event as the key event, yet the keyboard test expects "<no-op>"
    // for it and not "keyDown:".
    COSXModifierKeyEvent modifier{keyNative, kKeyShift};
    COSXMouseWheelEvent wheel{wheelNative};
    COSXSizeEvent size{Core::C2DSize(1, 1)};
    COSXPositionEvent position{Core::C2DPoint(1, 1)};
    COSXOpenEvent open{Core::C2DRectangle(0, 0, 1, 1)};
    // YES is what makes the enable event report true, which CVetoingTarget records as "OnEnable
    // on".
    COSXNativeBoolEvent enableNative{nil, S("setEnabled:"), YES};
    COSXEnableEvent enable{enableNative};
};

/// Every mouse operation, each with the selector it passes when it passes.
std::vector<std::pair<char const*, std::function<void(IMouseTarget&, CEvents&)>>> MouseOperations()
{
    // The order matters: ExpectPassed pairs these entries with its cases by index, so a new
    // operation needs a case at the same place. The button and pointer operations all share one
    // event; only the wheel has its own.
    return {
        {"OnLeftButtonDown", [](IMouseTarget& t, CEvents& e) { t.OnLeftButtonDown(e.mouse); }},
        {"OnLeftButtonUp", [](IMouseTarget& t, CEvents& e) { t.OnLeftButtonUp(e.mouse); }},
        {"OnLeftClick", [](IMouseTarget& t, CEvents& e) { t.OnLeftClick(e.mouse); }},
        {"OnLeftDoubleClick", [](IMouseTarget& t, CEvents& e) { t.OnLeftDoubleClick(e.mouse); }},
        {"OnRightButtonDown", [](IMouseTarget& t, CEvents& e) { t.OnRightButtonDown(e.mouse); }},
        {"OnRightButtonUp", [](IMouseTarget& t, CEvents& e) { t.OnRightButtonUp(e.mouse); }},
        {"OnRightClick", [](IMouseTarget& t, CEvents& e) { t.OnRightClick(e.mouse); }},
        {"OnRightDoubleClick", [](IMouseTarget& t, CEvents& e) { t.OnRightDoubleClick(e.mouse); }},
        {"OnMouseEnter", [](IMouseTarget& t, CEvents& e) { t.OnMouseEnter(e.mouse); }},
        {"OnMouseHover", [](IMouseTarget& t, CEvents& e) { t.OnMouseHover(e.mouse); }},
        {"OnMouseMove", [](IMouseTarget& t, CEvents& e) { t.OnMouseMove(e.mouse); }},
        {"OnMouseLeave", [](IMouseTarget& t, CEvents& e) { t.OnMouseLeave(e.mouse); }},
        {"OnMouseDrag", [](IMouseTarget& t, CEvents& e) { t.OnMouseDrag(e.mouse); }},
        {"OnMouseWheel", [](IMouseTarget& t, CEvents& e) { t.OnMouseWheel(e.wheel); }},
    };
}

// The keyboard counterpart of MouseOperations, with the same rule on order. Both focus operations
// share one event, so gaining and losing focus pass the same selector.
std::vector<std::pair<char const*, std::function<void(IKeyboardTarget&, CEvents&)>>> KeyOperations()
{
    return {
        {"OnKeyDown", [](IKeyboardTarget& t, CEvents& e) { t.OnKeyDown(e.key); }},
        {"OnKeyUp", [](IKeyboardTarget& t, CEvents& e) { t.OnKeyUp(e.key); }},
        {"OnModifierKey", [](IKeyboardTarget& t, CEvents& e) { t.OnModifierKey(e.modifier); }},
        {"OnFocusGained", [](IKeyboardTarget& t, CEvents& e) { t.OnFocusGained(e.focusNative); }},
        {"OnFocusLost", [](IKeyboardTarget& t, CEvents& e) { t.OnFocusLost(e.focusNative); }},
    };
}

/// One operation and the selector that reaches the window procedure through it (null: nothing).
struct SPassCase
{
    char const* operation;
    // This is the selector of the event in CEvents, not one that matches the operation. A
    // button-up passes "mouseDown:" because it is sent with the shared mouse event.
    char const* passed;
};

/// Runs every operation on the target, in the order of the cases (one case per operation), and
/// checks what reached the window procedure each time.
template <typename Operations, typename Target>
void ExpectPassed(Operations const& operations, std::vector<SPassCase> const& cases, Target& target, CEvents& events,
                  CRecordingWindowProc& windowProc)
{
    // With fewer cases than operations, the loop would read past the end of the cases. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(operations.size(), cases.size());
    for (std::size_t i = 0; i < operations.size(); ++i)
    {
        // Catches a table and a case list that have the same length but a different order, before
        // a selector is checked against the wrong operation.
        ASSERT_STREQ(operations[i].first, cases[i].operation);
        SCOPED_TRACE(cases[i].operation);
        // Without this, calls from the previous operation would count towards the current one.
        windowProc.calls.clear();
        operations[i].second(target, events);
        // Compares the whole list, so passing an event twice fails just as passing none does. A
        // null case expects an empty list.
        EXPECT_EQ(windowProc.calls,
                  cases[i].passed ? std::vector<std::string>{cases[i].passed} : std::vector<std::string>{});
    }
}

/// A mouse and keyboard target that records the operations it gets.
class CRecordingTarget : public IMouseTarget, public IKeyboardTarget
{
public:
    void OnLeftButtonDown(IMouseEvent const&) override { calls.push_back("OnLeftButtonDown"); }
    void OnLeftButtonUp(IMouseEvent const&) override { calls.push_back("OnLeftButtonUp"); }
    void OnLeftClick(IMouseEvent const&) override { calls.push_back("OnLeftClick"); }
    void OnLeftDoubleClick(IMouseEvent const&) override { calls.push_back("OnLeftDoubleClick"); }
    void OnRightButtonDown(IMouseEvent const&) override { calls.push_back("OnRightButtonDown"); }
    void OnRightButtonUp(IMouseEvent const&) override { calls.push_back("OnRightButtonUp"); }
    void OnRightClick(IMouseEvent const&) override { calls.push_back("OnRightClick"); }
    void OnRightDoubleClick(IMouseEvent const&) override { calls.push_back("OnRightDoubleClick"); }
    void OnMouseEnter(IMouseEvent const&) override { calls.push_back("OnMouseEnter"); }
    void OnMouseHover(IMouseEvent const&) override { calls.push_back("OnMouseHover"); }
    void OnMouseMove(IMouseEvent const&) override { calls.push_back("OnMouseMove"); }
    void OnMouseLeave(IEvent const&) override { calls.push_back("OnMouseLeave"); }
    void OnMouseDrag(IMouseEvent const&) override { calls.push_back("OnMouseDrag"); }
    void OnMouseWheel(IMouseWheelEvent const&) override { calls.push_back("OnMouseWheel"); }
    void OnKeyDown(IKeyEvent const&) override { calls.push_back("OnKeyDown"); }
    void OnKeyUp(IKeyEvent const&) override { calls.push_back("OnKeyUp"); }
    void OnModifierKey(IKeyEvent const&) override { calls.push_back("OnModifierKey"); }
    // Answers true so that a forwarded answer can be told from the false that a keyboard target
    // without a next target gives.
    bool AcceptsKey() override { return true; }
    void OnFocusGained(IEvent const&) override { calls.push_back("OnFocusGained"); }
    void OnFocusLost(IEvent const&) override { calls.push_back("OnFocusLost"); }
    // Mouse and keyboard calls share one list, which keeps their order relative to each other.
    std::vector<std::string> calls;
};

TEST(InputTargets, TheNativeTargetsPassWhatTheCocoaClassMustSeeAndDropTheRest)
{
    CEvents events;
    CRecordingWindowProc windowProc;
    CNativeMouseTarget mouse(&windowProc);
    CNativeKeyboardTarget keyboard(&windowProc);
    // Presses, releases, moves, drags and the wheel reach the window procedure. Clicks, double
    // clicks, enter, hover and leave do not, so one physical click is not passed twice: the press
    // and the release have already gone through.
    ExpectPassed(MouseOperations(),
                 {
                     {"OnLeftButtonDown", "mouseDown:"},
                     {"OnLeftButtonUp", "mouseDown:"},
                     {"OnLeftClick", nullptr},
                     {"OnLeftDoubleClick", nullptr}, // its release was passed by the button-up
                     {"OnRightButtonDown", "mouseDown:"},
                     {"OnRightButtonUp", "mouseDown:"},
                     {"OnRightClick", nullptr},
                     {"OnRightDoubleClick", nullptr},
                     {"OnMouseEnter", nullptr},
                     {"OnMouseHover", nullptr},
                     {"OnMouseMove", "mouseDown:"},
                     {"OnMouseLeave", nullptr},
                     {"OnMouseDrag", "mouseDown:"},
                     {"OnMouseWheel", "scrollWheel:"},
                 },
                 mouse, events, windowProc);
    // Every keyboard operation is passed on, but a modifier key arrives as an event without a
    // selector.
    ExpectPassed(KeyOperations(),
                 {
                     {"OnKeyDown", "keyDown:"},
                     {"OnKeyUp", "keyDown:"},
                     {"OnModifierKey", "<no-op>"},
                     {"OnFocusGained", "becomeFirstResponder"},
                     {"OnFocusLost", "becomeFirstResponder"},
                 },
                 keyboard, events, windowProc);
    EXPECT_FALSE(keyboard.AcceptsKey()) << "key calls go straight to the Cocoa class";
}

TEST(InputTargets, TheNativeEventsHandlerLetsCreationGoAheadAndPassesOnlyTheMoveToAWindow)
{
    CEvents events;
    CRecordingWindowProc windowProc;
    CNativeWidgetEventsHandler handler(&windowProc);
    handler.OnSize(events.size);
    handler.OnMove(events.position);
    handler.OnEnable(events.enable);
    handler.OnShow(events.windowNative);
    handler.OnDestroy(events.windowNative);
    // The handler agrees to creation by itself, without asking the window procedure, as the empty
    // list on the next line shows.
    EXPECT_TRUE(handler.OnCreate(events.open));
    EXPECT_TRUE(windowProc.calls.empty());
    handler.OnMovedToWindow(events.windowNative);
    // An explicit hand-over passes the event whatever its kind, here a mouse event given to a
    // widget events handler.
    handler.PassToDefault(events.mouse);
    EXPECT_EQ(windowProc.calls, (std::vector<std::string>{"viewDidMoveToWindow", "mouseDown:"}));

    CWidgetEventsTarget target(&handler);
    EXPECT_TRUE(target.OnCreate(events.open)) << "over the native handler";
    target.OnMovedToWindow(events.windowNative);
    target.OnSize(events.size);
    // Two calls were recorded before the target was made, and the move to a window adds the third.
    // The size event adds none, as the native handler drops it.
    EXPECT_EQ(windowProc.calls.size(), 3u);
}

/// An events target that records and vetoes creation.
class CVetoingTarget : public IWidgetEventsTarget
{
public:
    void OnSize(ISizeEvent const&) override { calls.push_back("OnSize"); }
    void OnMove(IPositionEvent const&) override { calls.push_back("OnMove"); }
    // The two states get different texts, so the record shows that the event's value arrived and
    // not merely the call.
    void OnEnable(IEnableEvent const& event) override { calls.push_back(event.IsEnabled() ? "OnEnable on" : "off"); }
    void OnShow(IEvent const&) override { calls.push_back("OnShow"); }
    bool OnCreate(IWindowCreateEvent const&) override
    {
        calls.push_back("OnCreate");
        // The opposite of what a target answers without a handler, so a true from the target would
        // mean that this answer was lost.
        return false;
    }
    void OnDestroy(IEvent const&) override { calls.push_back("OnDestroy"); }
    void OnMovedToWindow(IEvent const&) override { calls.push_back("OnMovedToWindow"); }
    std::vector<std::string> calls;
};

TEST(InputTargets, AWidgetEventsTargetHandsEveryEventToItsDefaultHandler)
{
    CEvents events;
    CVetoingTarget handler;
    CWidgetEventsTarget target(&handler);
    target.OnSize(events.size);
    target.OnMove(events.position);
    target.OnEnable(events.enable);
    target.OnShow(events.windowNative);
    EXPECT_FALSE(target.OnCreate(events.open)) << "the handler's answer";
    target.OnDestroy(events.windowNative);
    target.OnMovedToWindow(events.windowNative);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"OnSize", "OnMove", "OnEnable on", "OnShow", "OnCreate",
                                                       "OnDestroy", "OnMovedToWindow"}));
    // A null handler is allowed: creation then goes ahead, and other events, such as the size
    // below, are dropped.
    CWidgetEventsTarget alone(nullptr);
    EXPECT_TRUE(alone.OnCreate(events.open));
    alone.OnSize(events.size);
}

TEST(InputTargets, ForwardingTargetsPassEveryEventDownTheirChainOrDropIt)
{
    CEvents events;
    // Targets without a next target have to take every operation quietly; the two loops check only
    // that nothing breaks.
    CMouseTarget lonelyMouse;
    CKeyboardTarget lonelyKeyboard;
    for (auto const& operation : MouseOperations())
        operation.second(lonelyMouse, events);
    for (auto const& operation : KeyOperations())
        operation.second(lonelyKeyboard, events);
    EXPECT_FALSE(lonelyKeyboard.AcceptsKey());

    CRecordingTarget end;
    // Builds chains of two forwarding targets, front to middle to end. A single link would not
    // show that a forwarding target also works with another one behind it.
    CMouseTarget mouseMiddle(&end);
    CMouseTarget mouseFront(&mouseMiddle);
    CKeyboardTarget keyMiddle(&end);
    CKeyboardTarget keyFront(&keyMiddle);
    // Filled in the order of the calls, mouse first and then keyboard. The comparison covers all
    // 19 operations at once, so each must arrive exactly once, under its own name and in turn.
    std::vector<std::string> expected;
    for (auto const& operation : MouseOperations())
    {
        operation.second(mouseFront, events);
        expected.push_back(operation.first);
    }
    for (auto const& operation : KeyOperations())
    {
        operation.second(keyFront, events);
        expected.push_back(operation.first);
    }
    EXPECT_EQ(end.calls, expected);
    EXPECT_TRUE(keyFront.AcceptsKey()) << "the end of the chain accepts keys";
    // The same question over a native target gives false, so AcceptsKey is answered by the end of
    // the chain and not by the forwarding target.
    CRecordingWindowProc windowProc;
    CNativeKeyboardTarget native(&windowProc);
    CKeyboardTarget overNative(&native);
    EXPECT_FALSE(overNative.AcceptsKey());
}

TEST(InputTargets, ATranslatedMouseEventMovesOnlyThePosition)
{
    /// A mouse event at (15, 25) with the left button and Shift down.
    class CFixedMouseEvent : public IMouseEvent
    {
    public:
        INativeEvent* GetNativeEvent() const override { return dummy.GetNativeEvent(); }
        Core::C2DPoint GetPosition() const override { return Core::C2DPoint(15, 25); }
        bool IsModifierDown(int modifier) const override { return modifier == kShiftModifier; }
        bool IsButtonDown(int button) const override { return button == kLeftButton; }
        bool IsAnyButtonDown() const override { return true; }
        // Gives the wrapped event a native event to hand out, so the last check has one to
        // compare.
        CDummyEvent dummy;
    } wrapped;
    // Holds a pointer to the wrapped event, which therefore has to outlive it; the position is
    // read through it both before and after the translation is set.
    CTranslatedMouseEvent translated(&wrapped);
    EXPECT_EQ(translated.GetPosition(), Core::C2DPoint(15, 25)) << "no translation yet";
    translated.translation = Core::C2DPoint(-10, -20);
    // The translation is added to the wrapped position: 15 - 10 = 5 and 25 - 20 = 5.
    EXPECT_EQ(translated.GetPosition(), Core::C2DPoint(5, 5));
    // Compares the two events for a run of plain numbers, including a negative one, so the wrapper
    // has to hand the argument on unchanged whether or not it names a real button or modifier.
    for (int i = -1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(translated.IsModifierDown(i), wrapped.IsModifierDown(i));
        EXPECT_EQ(translated.IsButtonDown(i), wrapped.IsButtonDown(i));
    }
    EXPECT_TRUE(translated.IsAnyButtonDown());
    // Compares pointers: the translated event returns the very same native event, not a copy with
    // a moved position.
    EXPECT_EQ(translated.GetNativeEvent(), wrapped.GetNativeEvent());
}

} // namespace
