/*
 * Exercises the macOS services behind the GUI: autorelease pools, strings, action and menu
 * targets, cursors, colours, alerts, flipped views and run loop timers. The tests call the service
 * functions, then inspect the resulting Objective-C objects through runtime messages, including
 * their retain counts where ownership passes to the caller. Small command classes record what the
 * targets and timers run, and runtime-built classes count dealloc and set. Tests that touch
 * cursors, menus, colours or alerts share a fixture that opens a pool, clears the recorded alerts
 * and afterwards restores the arrow cursor.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gui/NativeServices.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/foundation/Foundation.h"

using namespace Orvex;
using namespace Orvex::GUI;

namespace {

SEL S(char const* name) { return sel_registerName(name); }

// Builds the expected name with the same function the services use, so the tests don't hard-code
// the prefix. The array returned belongs to the caller.
std::string Prefixed(char const* name)
{
    std::unique_ptr<char[]> text(MakeRuntimeClassName(name));
    return text.get();
}

class CCountCommand : public virtual Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

// Keeps the indexes in call order, so a test can check both the values and how often the command
// ran.
class CIndexCommand : public virtual Core::TIArgCommand<int>
{
public:
    void Execute(int index) override { indexes.push_back(index); }
    std::vector<int> indexes;
};

int gDeallocs = 0;

void CountingDealloc(id self, SEL cmd)
{
    ++gDeallocs;
    // Starts the method lookup at NSObject, whose dealloc frees the memory. Sending dealloc to
    // self instead would come back here without end.
    objc_super super{self, objc_getClass("NSObject")};
    objc_msgSendSuper(&super, cmd);
}

/// An object whose dealloc is counted, autoreleased into the current pool.
id AutoreleasedCountingObject()
{
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "ServicesTestCounted", 0);
        class_addMethod(c, S("dealloc"), objc_imp(CountingDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    // After autorelease the pool holds the only reference, so draining it deallocates the object
    // at once and the counter shows it.
    return objc_msgSend<id>(objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init")), S("autorelease"));
}

id NewString(char const* text) { return objc_msgSend<id>(objc_getClass("NSString"), S("stringWithUTF8String:"), text); }

/// A new menu (retain count 1) with the items "A" and "B"; item is set to the second.
id NewMenu(id& second)
{
    id menu =
        objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("initWithTitle:"), NewString("Menu"));
    objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), NewString("A"), SEL(nullptr), NewString(""));
    // The menu owns the item it returns, so callers don't release second and may use it only while
    // the menu lives.
    second = objc_msgSend<id>(menu, S("addItemWithTitle:action:keyEquivalent:"), NewString("B"), SEL(nullptr),
                              NewString(""));
    return menu;
}

int gSets = 0;

void CountingSet(id self, SEL cmd)
{
    ++gSets;
    // Passes the call on to NSCursor, so the cursor really becomes current and isn't merely
    // counted.
    objc_super super{self, objc_getClass("NSCursor")};
    objc_msgSendSuper(&super, cmd);
}

/// A new cursor (retain count 1) whose set is counted.
id NewCountingCursor()
{
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSCursor"), "ServicesTestCursor", 0);
        class_addMethod(c, S("set"), objc_imp(CountingSet), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init"));
}

class NativeServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pool = BeginAutoreleasePool();
        // The modal script and records are shared by the whole process. Without clearing them,
        // alerts from an earlier test would add to the count that the message test compares
        // exactly.
        OrvexModalScriptClear();
        OrvexModalClearRequests();
        OrvexModalClearMessages();
    }
    void TearDown() override
    {
        // The current cursor outlives a test, so the arrow (id 0) goes back while the pool is
        // still open.
        objc_msgSend(GetSystemCursor(0), S("set"));
        EndAutoreleasePool(pool);
    }
    // A test may drain this pool early if it stores a new one here, as the colour test does;
    // TearDown ends whichever pool is stored.
    id pool = nil;
};

TEST(NativeServices, PoolsSetTheApplicationUpAndReleaseWhatTheyCollected)
{
    gDeallocs = 0;
    id pool = BeginAutoreleasePool();
    ASSERT_NE(pool, nil);
    EXPECT_NE(NSApp, nil);
    AutoreleasedCountingObject();
    AutoreleasedCountingObject();
    // Both objects are still alive, as the pool holds them until it ends; then the count goes from
    // 0 to 2.
    EXPECT_EQ(gDeallocs, 0);
    EndAutoreleasePool(pool);
    EXPECT_EQ(gDeallocs, 2);
    {
        // The scope object ends its pool in its destructor, so the third object is gone after the
        // closing brace.
        CAutoreleasePoolScope scope;
        AutoreleasedCountingObject();
    }
    EXPECT_EQ(gDeallocs, 3);
    // Ending a nil pool must do nothing.
    EndAutoreleasePool(nil);
}

TEST(NativeServices, TextBecomesARetainedStringThatOutlivesItsPool)
{
    const struct
    {
        char const* what;
        char const* text;
        char const* expected; // null: no string
        // Differs from the byte count: the euro sign takes three bytes in UTF-8 but one unit here,
        // so with the space and the digit 5 bytes give length 3.
        NSUInteger length;    // in UTF-16 units
    } cases[] = {
        {"null text", nullptr, "", 0},
        {"empty text", "", "", 0},
        {"ASCII", "Gain", "Gain", 4},
        {"UTF-8", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5", 3},
        {"malformed UTF-8", "a\xC3", nullptr, 0},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        id outer = BeginAutoreleasePool();
        NSString* string = StringToNative(c.text);
        EndAutoreleasePool(outer); // the caller's pool goes; the string is the caller's
        // Only malformed text gives nil: in the last row the byte C3 opens a two-byte sequence
        // that the text never finishes. Null text gives an empty string instead.
        if (c.expected == nullptr)
        {
            EXPECT_EQ(string, nil);
            continue;
        }
        ASSERT_NE(string, nil);
        EXPECT_STREQ(objc_msgSend<char const*>(string, S("UTF8String")), c.expected);
        EXPECT_EQ(objc_msgSend<NSUInteger>(string, S("length")), c.length);
        // With the pool gone, a count of 1 means the caller holds the only reference and has to
        // release it.
        EXPECT_EQ(objc_msgSend<NSUInteger>(string, S("retainCount")), 1u);
        objc_msgSend(string, S("release"));
    }
}

TEST(NativeServices, AnActionTargetRunsItsCommandOnAction)
{
    CCountCommand command;
    id target = CreateActionTarget(&command);
    id idle = CreateActionTarget(nullptr);
    ASSERT_NE(target, nil);
    ASSERT_NE(idle, nil);
    EXPECT_EQ(object_getClass(target), object_getClass(idle)) << "one class, made once";
    EXPECT_STREQ(object_getClassName(target), Prefixed("COSXActionTarget").c_str());
    // The encoding describes a pointer to a struct that starts with a vtable pointer, so the
    // target stores the bare command pointer. The command is not an Objective-C object and has to
    // outlive the target.
    EXPECT_STREQ(ivar_getTypeEncoding(class_getInstanceVariable(object_getClass(target), "m_callbackMember")),
                 "^{ICommand=^^?}");
    // The sender plays no part: nil and the target itself each run the command once, which gives
    // 2. The idle target has no command and ignores the action.
    objc_msgSend(target, S("onAction:"), nil);
    objc_msgSend(target, S("onAction:"), target);
    objc_msgSend(idle, S("onAction:"), nil);
    EXPECT_EQ(command.count, 2);
    objc_msgSend(target, S("release"));
    objc_msgSend(idle, S("release"));
}

TEST_F(NativeServicesTest, AMenuItemTargetPassesTheSendersIndexOnlyWhileItHasAMenuAndACommand)
{
    CIndexCommand command;
    id second = nil;
    id menu = NewMenu(second);
    id other = nil;
    id otherMenu = NewMenu(other);
    id target = CreateMenuItemTarget(&command, nil);
    ASSERT_NE(target, nil);
    EXPECT_STREQ(object_getClassName(target), Prefixed("CPopupMenu_CMenuItemTarget").c_str());
    objc_msgSend(target, S("menuItemSelected:"), second);
    EXPECT_TRUE(command.indexes.empty()) << "no menu: selections are ignored";

    SetMenuItemTargetMenu(target, menu);
    // second is at position 1 and the item fetched next at 0. An item the menu doesn't hold still
    // runs the command, with -1, so a command must be ready for that value.
    for (id item : {second, objc_msgSend<id>(menu, S("itemAtIndex:"), NSInteger(0)), other})
        objc_msgSend(target, S("menuItemSelected:"), item);
    EXPECT_EQ(command.indexes, (std::vector<int>{1, 0, -1})) << "an item of another menu gives -1";

    id idle = CreateMenuItemTarget(nullptr, menu);
    objc_msgSend(idle, S("menuItemSelected:"), second);
    // Still the three earlier entries: a target with a menu but no command ignores the selection.
    EXPECT_EQ(command.indexes.size(), 3u);
    objc_msgSend(idle, S("release"));
    objc_msgSend(target, S("release"));
    objc_msgSend(menu, S("release"));
    objc_msgSend(otherMenu, S("release"));
}

TEST_F(NativeServicesTest, CursorIdsMapOntoTheSystemCursorsWithTheArrowForTheRest)
{
    const struct
    {
        int cursorId;
        // Selector of the NSCursor class method that should supply the cursor. Gaps such as 3 and
        // 8, and ids out of range such as 100 and -1, give the arrow.
        char const* factory;
    } cases[] = {
        {0, "arrowCursor"},
        {1, "pointingHandCursor"},
        {2, "crosshairCursor"},
        {3, "arrowCursor"},
        {4, "resizeUpCursor"},
        {5, "resizeLeftRightCursor"},
        {6, "resizeLeftRightCursor"},
        {7, "resizeUpDownCursor"},
        {8, "arrowCursor"},
        {9, "arrowCursor"},
        {10, "operationNotAllowedCursor"},
        {11, "arrowCursor"},
        {12, "IBeamCursor"},
        {13, "openHandCursor"},
        {14, "arrowCursor"},
        {100, "arrowCursor"},
        {-1, "arrowCursor"},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.cursorId);
        id expected = objc_msgSend<id>(objc_getClass("NSCursor"), S(c.factory));
        ASSERT_NE(expected, nil);
        EXPECT_EQ(GetSystemCursor(c.cursorId), expected);
        // System cursors are shared and their absolute count is unknown, so only the difference is
        // checked. GetSystemCursor lends the cursor, while CreateNativeCursor adds one reference
        // that the release below gives back.
        NSUInteger const before = objc_msgSend<NSUInteger>(expected, S("retainCount"));
        void* retained = CreateNativeCursor(c.cursorId);
        EXPECT_EQ(retained, static_cast<void*>(expected));
        EXPECT_EQ(objc_msgSend<NSUInteger>(expected, S("retainCount")), before + 1) << "retained for the caller";
        objc_msgSend(expected, S("release"));
    }
    EXPECT_EQ(GetSystemCursor(5), GetSystemCursor(6));
}

TEST_F(NativeServicesTest, MakingTheCurrentCursorCurrentAgainSendsNothing)
{
    id cursor = NewCountingCursor();
    MakeCursorCurrent(cursor);
    EXPECT_EQ(gSets, 1);
    EXPECT_EQ(GetCurrentCursor(), cursor);
    EXPECT_EQ(GetCurrentNativeCursor(), static_cast<void*>(cursor));
    MakeCursorCurrent(cursor);
    // The untyped entry point follows the same rule as MakeCursorCurrent, so neither repeat sends
    // set and the count stays at 1.
    SetCurrentNativeCursor(cursor);
    EXPECT_EQ(gSets, 1);
    id object = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), S("alloc")), S("init"));
    // A plain NSObject has no set method, so it must be turned away before the message is sent;
    // nil is ignored too, and the current cursor stays.
    MakeCursorCurrent(object);
    MakeCursorCurrent(nil);
    EXPECT_EQ(GetCurrentCursor(), cursor) << "only cursors are made current";
    SetCurrentNativeCursor(GetSystemCursor(12));
    EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(12));
    objc_msgSend(object, S("release"));
    objc_msgSend(cursor, S("release"));
}

TEST_F(NativeServicesTest, ImageCursorsAreNeverMade)
{
    // Covers the path of this source, a missing file, empty text and null; each gives a null
    // cursor.
    for (char const* path : {__FILE__, "/no/such/cursor.png", "", static_cast<char const*>(nullptr)})
        EXPECT_EQ(CreateNativeImageCursor(path), nullptr);
}

TEST_F(NativeServicesTest, ColoursConvertByteForByteThroughSinglePrecision)
{
    id orange = ColorToNative(Graphics::CColor(255, 128, 0));
    // Draining the pool before reading the colour shows that it was retained for the caller; an
    // autoreleased colour would be gone by now.
    EndAutoreleasePool(pool); // the colour is the caller's
    pool = BeginAutoreleasePool();
    ASSERT_NE(orange, nil);
    EXPECT_EQ(objc_msgSend<CGFloat>(orange, S("redComponent")), 1.0f);
    // Compared exactly, so the conversion has to multiply by this same single-precision factor;
    // 128 gives about 0.502 and 255 gives 1.
    EXPECT_EQ(objc_msgSend<CGFloat>(orange, S("greenComponent")), 128 * 0.003921569f);
    EXPECT_EQ(objc_msgSend<CGFloat>(orange, S("blueComponent")), 0.0f);
    EXPECT_EQ(objc_msgSend<CGFloat>(orange, S("alphaComponent")), 1.0f);
    EXPECT_EQ(objc_msgSend<id>(orange, S("colorSpaceName")), NSCalibratedRGBColorSpace);
    objc_msgSend(orange, S("release"));

    SEL const calibrated = S("colorWithCalibratedRed:green:blue:alpha:");
    SEL const device = S("colorWithDeviceRed:green:blue:alpha:");
    id color = objc_getClass("NSColor");
    const struct
    {
        char const* what;
        id native;
        // Components are scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and so 127, 0.999
        // gives 254.7 and so 254, 0.01 gives 2.55 and so 2. Alpha is dropped. A pattern, which has
        // no RGB components, and nil both come back black.
        Graphics::CColor expected;
    } cases[] = {
        {"calibrated", objc_msgSend<id>(color, calibrated, 1.0f, 0.5f, 0.0f, 1.0f), {255, 127, 0}},
        {"device", objc_msgSend<id>(color, device, 0.2f, 0.999f, 0.01f, 0.5f), {51, 254, 2}},
        {"the text colour", objc_msgSend<id>(color, S("textColor")), {0, 0, 0}},
        {"the text background", objc_msgSend<id>(color, S("textBackgroundColor")), {255, 255, 255}},
        {"a pattern", objc_msgSend<id>(color, S("colorWithPatternImage:"), color), {0, 0, 0}},
        {"nil", nil, {0, 0, 0}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Graphics::CColor const rgb = ColorFromNative(c.native);
        EXPECT_EQ(rgb.r, c.expected.r);
        EXPECT_EQ(rgb.g, c.expected.g);
        EXPECT_EQ(rgb.b, c.expected.b);
    }
}

TEST_F(NativeServicesTest, SystemColoursAreTheTextColoursOrBlack)
{
    const struct
    {
        int index;
        // One value serves all three channels, since the expected colours are black or white.
        // Indexes 1 and 2 give white; 3 and -1 fall back to black.
        std::uint8_t grey;
    } cases[] = {{0, 0}, {1, 255}, {2, 255}, {3, 0}, {-1, 0}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.index);
        Graphics::CColor const rgb = GetSystemColor(c.index);
        EXPECT_EQ(rgb.r, c.grey);
        EXPECT_EQ(rgb.g, c.grey);
        EXPECT_EQ(rgb.b, c.grey);
    }
}

TEST_F(NativeServicesTest, MessagesReachAnAlertWithTheirTextTitleAndStyle)
{
    ShowErrorMessage(nullptr, "Could not write the preset.", "Save Preset Error");
    ShowWarningMessage(nullptr, "line 3: unknown attribute", "Skin Parsing Warning");
    // Null text arrives as an empty string, and so do the malformed text and null title of the
    // next call. The alert is shown in each case.
    ShowInfoMessage(&pool, nullptr, "Skin Parsing Info");
    ShowErrorMessage(nullptr, "bad \xC3", nullptr);
    const struct
    {
        char const* headline;
        char const* text;
        NSInteger style;
    } expected[] = {
        {"Save Preset Error", "Could not write the preset.", NSCriticalAlertStyle},
        {"Skin Parsing Warning", "line 3: unknown attribute", NSWarningAlertStyle},
        {"Skin Parsing Info", "", NSInformationalAlertStyle},
        {"", "", NSCriticalAlertStyle},
    };
    // Stops here on a wrong count, as the loop pairs each record with the expected row at the same
    // position, in call order.
    ASSERT_EQ(OrvexModalRequestCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].headline);
        OrvexModalRecord record;
        ASSERT_TRUE(OrvexModalRequestAt(i, &record));
        EXPECT_EQ(record.request, OrvexRequestAlert);
        EXPECT_STREQ(record.asker, "NSAlert");
        EXPECT_STREQ(record.headline, expected[i].headline);
        EXPECT_STREQ(record.text, expected[i].text);
        EXPECT_EQ(record.style, expected[i].style);
    }
}

TEST(NativeServices, TheFlippedVariantOfAViewClassIsMadeOnceAndLaysOutFromTheTop)
{
    Class view = objc_getClass("NSView");
    Class flipped = GetFlippedViewClass(view);
    ASSERT_NE(flipped, Nil);
    // A second request returns the same class, whose name joins the prefixed text and the name of
    // the superclass.
    EXPECT_EQ(GetFlippedViewClass(view), flipped);
    EXPECT_STREQ(GetClassName(flipped), (Prefixed("OSXGUIUtils_Flipped") + "_NSView").c_str());
    EXPECT_EQ(class_getSuperclass(flipped), view);
    EXPECT_EQ(GetFlippedViewClass(Nil), Nil);

    id instance = objc_msgSend<id>(class_createInstance(flipped, 0), S("initWithFrame:"), NSMakeRect(0, 0, 40, 30));
    EXPECT_EQ(objc_msgSend<BOOL>(instance, S("isFlipped")), YES);
    EXPECT_NE(AsNSView(instance), nil);
    // A flipped view counts y from the top, so the point stays (3, 4). Measured from the bottom of
    // this 30 high view, y would be 26.
    EXPECT_TRUE(NSEqualPoints(ViewPointToNative(instance, {3, 4}), NSMakePoint(3, 4)));
    objc_msgSend(instance, S("release"));
}

TEST(NativeServices, RunLoopTimersRunTheCommandTheyCarry)
{
    CCountCommand command;
    // The second field is the pointer handed to the callback. The retain and release callbacks are
    // null, so the timer doesn't keep the command alive, and the command must outlast it.
    CFRunLoopTimerContext withCommand{0, &command, nullptr, nullptr, nullptr};
    CFRunLoopTimerContext empty{0, nullptr, nullptr, nullptr, nullptr};
    CFAbsoluteTime const now = CFAbsoluteTimeGetCurrent();
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, now, 0.01, 0, 0, RunLoopTimerCallback, &withCommand);
    // Fires at the same interval without a command, so the callback has to cope with a null
    // pointer.
    CFRunLoopTimerRef idle = CFRunLoopTimerCreate(nullptr, now, 0.01, 0, 0, RunLoopTimerCallback, &empty);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), idle, kCFRunLoopDefaultMode);
    // Leaves as soon as three runs are counted. One pass may run the timer more than once, hence
    // the check for at least 3.
    for (int i = 0; i < 3000 && command.count < 3; ++i) // up to 30 s
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
    EXPECT_GE(command.count, 3);
    // Invalidating takes the timer off the run loop, so it can't fire later with a pointer to the
    // local command. CFRelease then gives back the reference from the create call.
    CFRunLoopTimerInvalidate(timer);
    CFRunLoopTimerInvalidate(idle);
    CFRelease(timer);
    CFRelease(idle);
}

} // namespace
