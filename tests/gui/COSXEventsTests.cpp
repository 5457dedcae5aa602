/*
 * Drives the native event wrappers and the GUI events built on them with hand-made NSEvents and
 * two view classes registered at run time, one derived from the other. Each test builds a native
 * wrapper from a receiver, a selector and an argument, then either reads values through a GUI
 * event constructed over it or asks it for the default implementation of a given class. The view
 * methods append what they were sent to one shared list, so a test can tell which implementation
 * ran and with what argument. The fixture empties that list before each test and owns the events
 * and views made through its helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/osx/COSXEvents.h"
#include "gui/osx/COSXNativeEvent.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "platform/appkit/AppKitTesting.h"

using namespace Orvex;
using namespace Orvex::GUI;
using namespace Orvex::GUI::Private;

namespace {

// Registering a name is enough to get a valid selector, even when no class implements it; the test
// with "noSuchMethod" relies on this.
SEL S(char const* name) { return sel_registerName(name); }

/// What the Cocoa-like class below was sent, as "selector" or "selector=argument".
std::vector<std::string>& Calls()
{
    // Lives for the whole process because the method implementations below are plain functions
    // with no access to the fixture. Entries therefore survive from one test to the next unless
    // SetUp clears them.
    static std::vector<std::string> calls;
    return calls;
}

void CocoaMouseDown(id, SEL cmd, id) { Calls().push_back(sel_getName(cmd)); }
void CocoaSetEnabled(id, SEL cmd, BOOL flag)
{
    Calls().push_back(std::string(sel_getName(cmd)) + (flag ? "=YES" : "=NO"));
}
BOOL CocoaAccepts(id, SEL cmd)
{
    Calls().push_back(sel_getName(cmd));
    // YES, so that a default which ran gives 1 and can be told from the 0 returned when nothing
    // ran.
    return YES;
}
void CocoaDrawRect(id, SEL cmd, NSRect r)
{
    // Logs the first and the last of the rectangle's four numbers, so a rectangle passed only in
    // part or shifted would show: (3, 4, 5, 6) gives "drawRect:=3,6".
    Calls().push_back(std::string(sel_getName(cmd)) + "=" + std::to_string(int(r.origin.x)) + "," +
                      std::to_string(int(r.size.height)));
}
void CocoaFrameChanged(id, SEL cmd, id note)
{
    Calls().push_back(std::string(sel_getName(cmd)) + (note ? "=note" : "=nil"));
}
void CocoaViewDidHide(id, SEL cmd) { Calls().push_back(sel_getName(cmd)); }
// The "framework " prefix sets this entry apart from the one CocoaMouseDown writes for the same
// selector.
void FrameworkOverride(id, SEL cmd, id) { Calls().push_back(std::string("framework ") + sel_getName(cmd)); }

/// A Cocoa-like view class that records its calls, and the framework's run-time class over it
/// whose own mouseDown: must not run when the default is asked for.
Class CocoaClass()
{
    // A class name can be registered only once per process, so the static initialiser does it on
    // first use and later calls get the same class.
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSView"), "EventsTestCocoaView", 0);
        class_addMethod(c, S("mouseDown:"), objc_imp(CocoaMouseDown), "v@:@");
        class_addMethod(c, S("setEnabled:"), objc_imp(CocoaSetEnabled), "v@:c");
        class_addMethod(c, S("acceptsFirstResponder"), objc_imp(CocoaAccepts), "c@:");
        // The type string spells out NSRect as nested structs of floats and has to match the
        // signature of CocoaDrawRect.
        class_addMethod(c, S("drawRect:"), objc_imp(CocoaDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        class_addMethod(c, S("frameChanged:"), objc_imp(CocoaFrameChanged), "v@:@");
        class_addMethod(c, S("viewDidHide"), objc_imp(CocoaViewDidHide), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

Class FrameworkClass()
{
    static Class const cls = [] {
        // Derives from the Cocoa-like class and overrides mouseDown: alone. An ordinary message to
        // an instance would reach this override, while the other selectors are inherited from the
        // recording class.
        Class c = objc_allocateClassPair(CocoaClass(), "EventsTestFrameworkView", 0);
        class_addMethod(c, S("mouseDown:"), objc_imp(FrameworkOverride), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

class EventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts Cocoa in a process that does not run NSApplicationMain; the windows, views and
        // events made below depend on it.
        NSApplicationLoad();
        // Catches autoreleased objects such as the notification and string in the CallDefault
        // test. Objects in made are owned separately and are not covered by the pool.
        pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
        Calls().clear();
    }
    void TearDown() override
    {
        // Releases the one reference the test owns for each object. A view that was also added to
        // a superview has a second reference there, so the order of the two releases does not
        // matter.
        for (id object : made)
            objc_msgSend(object, S("release"));
        objc_msgSend(pool, S("release"));
    }

    id Event(OrvexEventFields const& fields)
    {
        made.push_back(OrvexCreateEvent(&fields));
        return made.back();
    }
    id KeyEvent(NSUInteger type, char const* text, char const* ignoringModifiers = nullptr, NSUInteger flags = 0)
    {
        OrvexEventFields fields;
        fields.type = type;
        fields.characters = text;
        fields.charactersIgnoringModifiers = ignoringModifiers;
        fields.modifierFlags = flags;
        return Event(fields);
    }
    id View(Class cls, NSRect frame)
    {
        // class_createInstance stands in for alloc, so the result is owned and must be released,
        // which the entry in made ensures.
        made.push_back(objc_msgSend<id>(class_createInstance(cls, 0), S("initWithFrame:"), frame));
        return made.back();
    }

    id pool = nil;
    // Owned objects, released in TearDown. Autoreleased objects must not be added, as they would
    // be released twice.
    std::vector<id> made;
};

TEST_F(EventsTest, KeyEventsReadTheirCodeAndCharacterFromTheNSEvent)
{
    const struct
    {
        char const* what;
        NSUInteger type;
        char const* text;
        char const* ignoringModifiers; // null: the text
        NSUInteger flags;
        int code;
        // The character is the low byte of the UTF-16 unit read as signed: U+00E9 gives 0xE9,
        // which is -23, and U+F72D gives 0x2D. It is -1 when there is not exactly one unit; the
        // character outside the first plane takes two units in an NSString and so is treated like
        // "ab".
        int character;
    } cases[] = {
        {"a dead key", NSKeyDown, "", nullptr, 0, kKeyNone, -1},
        {"e acute", NSKeyDown, "\xC3\xA9", nullptr, 0, kKeyOther, -23},
        {"page down", NSKeyDown, "\xEF\x9C\xAD", nullptr, 0, kKeyPageDown, 0x2D},
        {"F1", NSKeyUp, "\xEF\x9C\x84", nullptr, 0, kKeyOther, 0x04},
        {"0xF738", NSKeyDown, "\xEF\x9C\xB8", nullptr, 0, kKeyNone, 0x38},
        {"Option-e: the code from the plain key, the character as typed", NSKeyDown, "\xC2\xB4", "e",
         NSAlternateKeyMask, kKeyOther, -76},
        {"Return", NSKeyDown, "\r", nullptr, 0, kKeyReturn, 13},
        {"two characters", NSKeyDown, "ab", nullptr, 0, kKeyNone, -1},
        {"a character outside the first plane", NSKeyDown, "\xF0\x9D\x84\x9E", nullptr, 0, kKeyNone, -1},
        {"flags with Option and Shift", NSFlagsChanged, nullptr, nullptr, NSAlternateKeyMask | NSShiftKeyMask,
         kKeyOption, -1},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        COSXNativeNSEvent native(nil, S("keyDown:"), KeyEvent(c.type, c.text, c.ignoringModifiers, c.flags));
        ASSERT_NE(native.GetNSEvent(), nil);
        COSXKeyEvent key(native);
        EXPECT_EQ(key.GetKeyCode(), c.code);
        EXPECT_EQ(static_cast<int>(key.GetCharacter()), c.character);
        EXPECT_EQ(key.GetRepeatCount(), 1);
        EXPECT_EQ(key.GetNativeEvent(), static_cast<INativeEvent*>(&native));
    }
    // A nil event gives the same code as an event without a usable key.
    EXPECT_EQ(GetNSEventKeyCode(nil), kKeyNone);
}

TEST_F(EventsTest, ModifierKeyEventsCarryTheirCodeAndReadTheFlagsOfTheCall)
{
    COSXNativeNSEvent native(nil, S("flagsChanged:"),
                             KeyEvent(NSFlagsChanged, nullptr, nullptr, NSShiftKeyMask | NSControlKeyMask));
    // The code comes from the constructor, not from the event: both Shift and Control are set in
    // the flags, yet the event reports the key it was given.
    COSXModifierKeyEvent shift(native, kKeyShift);
    EXPECT_EQ(shift.GetKeyCode(), kKeyShift);
    EXPECT_EQ(shift.GetCharacter(), -1);
    EXPECT_TRUE(shift.IsModifierDown(kShiftModifier));
    EXPECT_TRUE(shift.IsModifierDown(kControlModifier));
    EXPECT_FALSE(shift.IsModifierDown(kOptionModifier));
    // An index that names no modifier answers false rather than matching some other flag.
    EXPECT_FALSE(shift.IsModifierDown(3));
    ASSERT_NE(shift.GetNativeEvent(), nullptr);
    EXPECT_NE(shift.GetNativeEvent(), static_cast<INativeEvent*>(&native)) << "a no-op stands behind it";
    EXPECT_EQ(shift.GetNativeEvent()->CallDefault(FrameworkClass()), 0);
}

TEST_F(EventsTest, WheelEventsCountWholeLines)
{
    // The delta is cut toward zero, not rounded: 0.6 gives 0 and not 1, and -1.9 gives -1 and not
    // -2.
    for (auto const& [deltaY, lines] : {std::pair{0.6f, 0}, std::pair{-1.9f, -1}, std::pair{2.0f, 2}})
    {
        SCOPED_TRACE(deltaY);
        OrvexEventFields fields;
        fields.type = NSScrollWheel;
        fields.deltaY = deltaY;
        fields.modifierFlags = NSControlKeyMask;
        COSXNativeNSEvent native(nil, S("scrollWheel:"), Event(fields));
        COSXMouseWheelEvent wheel(native);
        EXPECT_EQ(wheel.GetDelta(), lines);
        EXPECT_TRUE(wheel.IsModifierDown(kControlModifier));
        EXPECT_FALSE(wheel.IsModifierDown(kShiftModifier));
    }
}

TEST_F(EventsTest, MousePositionsAreInTheReceivingViewWithATopLeftOrigin)
{
    // Not added to made: a window made this way is released by its own close at the end of the
    // test, and another release in TearDown would be one too many.
    id window = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")),
                                 S("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, 200, 150),
                                 NSUInteger(NSTitledWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    id content = objc_msgSend<id>(window, S("contentView"));
    id plain = View(FrameworkClass(), NSMakeRect(20, 30, 50, 100));
    id flipped = View(GetFlippedViewClass(objc_getClass("NSView")), NSMakeRect(20, 30, 50, 100));
    objc_msgSend(content, S("addSubview:"), plain);
    objc_msgSend(content, S("addSubview:"), flipped);
    const struct
    {
        char const* what;
        id view;
        NSPoint inWindow;
        // In the plain view y is height - y - 1, cut toward zero after the subtraction. Window y
        // 80.2 is 50.2 in the view, so 100 - 50.2 - 1 = 48.8 gives 48; cutting 50.2 first would
        // give 49. At 129.5 the result is -0.5, which becomes 0. The flipped view already counts
        // from the top, so 40.5 is 89.5 there and gives 89 with no row subtracted.
        Core::C2DPoint position;
    } cases[] = {
        {"the bottom edge", plain, {30, 30}, {10, 99}},
        {"half a row above the top row", plain, {30, 129.5f}, {10, 0}},
        {"fractions inside", plain, {20.7f, 80.2f}, {0, 48}},
        {"a flipped view only truncates", flipped, {30.6f, 40.5f}, {10, 89}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        OrvexEventFields fields;
        fields.type = NSLeftMouseDown;
        fields.window = window;
        fields.locationInWindow = c.inWindow;
        COSXNativeNSEvent native(c.view, S("mouseDown:"), Event(fields));
        COSXMouseEvent mouse(native, true, false, false);
        Core::C2DPoint const p = mouse.GetPosition();
        EXPECT_EQ(p.x, c.position.x);
        EXPECT_EQ(p.y, c.position.y);
    }
    OrvexEventFields fields;
    fields.type = NSLeftMouseDown;
    fields.window = window;
    fields.locationInWindow = NSMakePoint(30, 30);
    id event = Event(fields);
    // A receiver that is not a view has no coordinate system to convert into, so the position
    // falls back to the origin, as it does for a nil event.
    COSXNativeNSEvent notAView(window, S("mouseDown:"), event);
    EXPECT_EQ(COSXMouseEvent(notAView, true, false, false).GetPosition(), Core::C2DPoint(0, 0));
    COSXNativeNSEvent noEvent(plain, S("mouseDown:"), nil);
    EXPECT_EQ(COSXMouseEvent(noEvent, true, false, false).GetPosition(), Core::C2DPoint(0, 0));
    objc_msgSend(window, S("close"));
}

TEST_F(EventsTest, MouseButtonsComeFromTheWidgetsRecordInTheirOwnOrder)
{
    OrvexEventFields fields;
    fields.type = NSOtherMouseDown;
    fields.modifierFlags = NSAlternateKeyMask | NSCommandKeyMask;
    COSXNativeNSEvent native(nil, S("otherMouseDown:"), Event(fields));
    const struct
    {
        char const* what;
        // The constructor takes other before right, while IsButtonDown numbers right as 1 and
        // other as 2. The "other only" and "right only" rows fail if the two are swapped.
        bool left, other, right; // as the constructor takes them
        bool down[4];            // left, right, other, index 3
        bool any;
    } cases[] = {
        {"left", true, false, false, {true, false, false, false}, true},
        {"other only", false, true, false, {false, false, true, false}, true},
        {"right only", false, false, true, {false, true, false, false}, true},
        {"none", false, false, false, {false, false, false, false}, false},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        COSXMouseEvent mouse(native, c.left, c.other, c.right);
        for (int button = 0; button < 4; ++button)
            EXPECT_EQ(mouse.IsButtonDown(button), c.down[button]) << "button " << button;
        EXPECT_FALSE(mouse.IsButtonDown(-1));
        EXPECT_EQ(mouse.IsAnyButtonDown(), c.any);
        EXPECT_TRUE(mouse.IsModifierDown(kOptionModifier));
        EXPECT_FALSE(mouse.IsModifierDown(3)) << "Command is not reported";
    }
    COSXNativeNSEvent noEvent(nil, S("mouseDown:"), nil);
    // All three buttons are passed as down, so a false answer can come only from the missing
    // event.
    COSXMouseEvent without(noEvent, true, true, true);
    EXPECT_FALSE(without.IsAnyButtonDown()) << "no NSEvent, no button";
    EXPECT_FALSE(without.IsModifierDown(kOptionModifier));
}

TEST_F(EventsTest, CallDefaultRunsTheGivenClassesImplementationWithTheCallsArgument)
{
    // The receiver is an instance of the derived class while the default is asked of its base.
    // Plain dispatch would log "framework mouseDown:", so the expected list also proves the lookup
    // starts at the class passed in.
    id view = View(FrameworkClass(), NSMakeRect(0, 0, 40, 30));
    OrvexEventFields fields;
    fields.type = NSLeftMouseDown;
    COSXNativeNSEvent mouse(view, S("mouseDown:"), Event(fields));
    EXPECT_EQ(mouse.CallDefault(CocoaClass()), 0);
    COSXNativeBoolEvent enable(view, S("setEnabled:"), NO);
    enable.CallDefault(CocoaClass());
    COSXNativeBoolReturnEvent accepts(view, S("acceptsFirstResponder"));
    EXPECT_EQ(accepts.CallDefault(CocoaClass()), 1);
    EXPECT_EQ(accepts.result, YES);
    COSXNativeDrawEvent draw(view, S("drawRect:"), NSMakeRect(3, 4, 5, 6));
    draw.CallDefault(CocoaClass());
    EXPECT_EQ(static_cast<NSRect*>(draw.GetArguments())->size.width, 5);
    id note = objc_msgSend<id>(objc_getClass("NSNotification"), S("notificationWithName:object:"),
                               objc_msgSend<id>(objc_getClass("NSString"), S("stringWithUTF8String:"), "n"), view);
    COSXNativeNotificationEvent frame(view, S("frameChanged:"), note);
    frame.CallDefault(CocoaClass());
    COSXNativeEvent hide(view, S("viewDidHide"));
    EXPECT_EQ(hide.CallDefault(CocoaClass()), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"mouseDown:", "setEnabled:=NO", "acceptsFirstResponder",
                                                 "drawRect:=3,6", "frameChanged:=note", "viewDidHide"}))
        << "the framework class's own mouseDown: never runs";

    // Emptied so that the last check covers just the calls below, none of which has an
    // implementation to run.
    Calls().clear();
    COSXNativeEvent unknown(view, S("noSuchMethod"));
    COSXNativeEvent noSelector(view, nullptr);
    EXPECT_EQ(unknown.CallDefault(CocoaClass()), 0);
    EXPECT_EQ(noSelector.CallDefault(CocoaClass()), 0);
    EXPECT_EQ(mouse.CallDefault(Nil), 0);
    COSXNativeBoolReturnEvent refused(view, S("acceptsFirstResponder"));
    // Set beforehand to a value the failed call does not return, which shows that the return value
    // is 0 while the stored result is left alone.
    refused.result = YES;
    EXPECT_EQ(refused.CallDefault(objc_getClass("NSObject")), 0) << "NSObject has no acceptsFirstResponder";
    EXPECT_EQ(refused.result, YES) << "kept when nothing ran";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventsTest, AWrapperOverAnObjectThatIsNoNSEventSendsNothing)
{
    id view = View(FrameworkClass(), NSMakeRect(0, 0, 40, 30));
    // A real Objective-C object of the wrong class, so a nil check alone would let it through to
    // mouseDown:.
    id notAnEvent = View(objc_getClass("NSView"), NSMakeRect(0, 0, 1, 1));
    COSXNativeNSEvent native(view, S("mouseDown:"), notAnEvent);
    EXPECT_EQ(native.GetNSEvent(), nil);
    // The class does implement mouseDown:, so the empty list shows that the wrong argument is what
    // stops the call.
    EXPECT_EQ(native.CallDefault(CocoaClass()), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(native.GetArguments(), nullptr);
    EXPECT_EQ(native.GetReceiver(), view);
    EXPECT_EQ(native.GetNativeEvent(), static_cast<INativeEvent*>(&native));
}

TEST_F(EventsTest, HitTestsStoreTheViewFoundAndEachCallOverwritesIt)
{
    id outer = View(objc_getClass("NSView"), NSMakeRect(0, 0, 100, 100));
    id inner = View(objc_getClass("NSView"), NSMakeRect(10, 10, 20, 20));
    objc_msgSend(outer, S("addSubview:"), inner);
    // hitTest: takes its point in the superview's coordinates. The outer view has no superview and
    // its frame starts at 0,0, so the numbers can be read directly: 15,15 lies in the inner view,
    // 50,50 only in the outer one, and 500,50 in neither.
    COSXNativeHitTestEvent hit(outer, S("hitTest:"), NSMakePoint(15, 15));
    EXPECT_EQ(hit.result, nil);
    EXPECT_EQ(hit.CallDefault(objc_getClass("NSView")), reinterpret_cast<std::intptr_t>(inner));
    EXPECT_EQ(hit.result, inner);
    *static_cast<NSPoint*>(hit.GetArguments()) = NSMakePoint(50, 50);
    // GetArguments points at the event's own copy of the point, so writing through it changes what
    // the next CallDefault sends.
    hit.CallDefault(objc_getClass("NSView"));
    EXPECT_EQ(hit.result, outer);
    *static_cast<NSPoint*>(hit.GetArguments()) = NSMakePoint(500, 50);
    EXPECT_EQ(hit.CallDefault(objc_getClass("NSView")), 0);
    EXPECT_EQ(hit.result, nil) << "overwritten by the miss";
}

TEST_F(EventsTest, TheNoOpEventIgnoresCallDefaultAndAnswersNothing)
{
    CDummyEvent dummy;
    EXPECT_EQ(dummy.GetNativeEvent(), static_cast<INativeEvent*>(&dummy));
    EXPECT_EQ(dummy.CallDefault(CocoaClass()), 0);
    EXPECT_EQ(dummy.GetReceiver(), nil);
    EXPECT_EQ(dummy.GetSelector(), nullptr);
    EXPECT_EQ(dummy.GetNSEvent(), nil);
    EXPECT_EQ(dummy.GetArguments(), nullptr);

    COSXSizeEvent size(Core::C2DSize(30, 40));
    COSXPositionEvent position(Core::C2DPoint(-3, 7));
    COSXOpenEvent open(Core::C2DRectangle(1, 2, 3, 4));
    // These events are built from plain values with no native event, yet they still hand out a
    // non-null one, so CallDefault can be called on it without a check.
    for (IEvent const* event :
         {static_cast<IEvent const*>(&size), static_cast<IEvent const*>(&position), static_cast<IEvent const*>(&open)})
    {
        ASSERT_NE(event->GetNativeEvent(), nullptr);
        EXPECT_EQ(event->GetNativeEvent()->CallDefault(CocoaClass()), 0);
    }
    EXPECT_EQ(size.GetSize().height, 40);
    EXPECT_EQ(position.GetPosition(), Core::C2DPoint(-3, 7));
    EXPECT_EQ(open.GetRectangle().width, 3);
    EXPECT_TRUE(Calls().empty());

    COSXNativeBoolEvent on(nil, S("setEnabled:"), YES);
    EXPECT_TRUE(COSXEnableEvent(on).IsEnabled());
    COSXNativeBoolEvent off(nil, S("setEnabled:"), NO);
    COSXEnableEvent disabled(off);
    EXPECT_FALSE(disabled.IsEnabled());
    // Unlike the three value events above, this one returns the very wrapper it was built from, so
    // a default asked through it reaches the real call.
    EXPECT_EQ(disabled.GetNativeEvent(), static_cast<INativeEvent*>(&off));
}

} // namespace
