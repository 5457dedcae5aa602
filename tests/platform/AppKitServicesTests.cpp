/*
 * Drives the AppKit layer through Objective-C messages and checks both what a caller gets back and
 * what the layer recorded, for modal panels, alerts, cursors, colours and tool tips. The modal
 * tests queue answers, run the panel or alert, then read the newest request record and the message
 * count. The tool-tip tests register rectangles with an owner, then look tips up by screen point
 * or by window. Modal scripts, messages and requests are global state, so the test class clears
 * them around each test, and its fixture supplies the autorelease pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppKitTestSupport.h"

using namespace AppKitRecorders;

namespace {

NSString* Str(const char* text)
{
    return reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString(text)));
}

std::string Text(id string)
{
    const char* text = string ? objc_msgSend<const char*>(string, S("UTF8String")) : nullptr;
    return text ? text : "(nil)";
}

// The array comes back autoreleased, so it lives only as long as the pool held by m_fixture unless
// a receiver retains it.
id Array(std::initializer_list<const char*> texts)
{
    id array = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMutableArray"), S("alloc")), S("init"));
    for (const char* text : texts)
        objc_msgSend(array, S("addObject:"), Str(text));
    return objc_msgSend<id>(array, S("autorelease"));
}

// m_fixture is built before the constructor body and destroyed after the destructor body, so both
// calls to Clear run while its autorelease pool exists. Clearing on both sides keeps a test from
// inheriting unused answers or old messages and from leaving its own behind.
class AppKitServices : public ::testing::Test
{
protected:
    AppKitServices() { Clear(); }
    ~AppKitServices() override { Clear(); }
    static void Clear()
    {
        OrvexModalScriptClear();
        OrvexModalClearMessages();
        OrvexModalClearRequests();
    }
    // The newest request sits at count minus one, so Last needs at least one request since the
    // last Clear. A failed read is reported but does not stop the test.
    static OrvexModalRecord Last()
    {
        OrvexModalRecord record;
        EXPECT_TRUE(OrvexModalRequestAt(OrvexModalRequestCount() - 1, &record));
        return record;
    }
    Fixture m_fixture;
};

// A row pairs the queued answers with the result, file name and message count they must give. An
// answer serves only a request of its own kind: one for an open panel leaves a save panel
// unanswered, which cancels it and adds one message.
TEST_F(AppKitServices, PanelsReturnTheScriptedAnswerAndRecordWhatTheyWereGiven)
{
    const auto answer = [](int request, NSInteger response, const char* path) {
        OrvexModalAnswer a;
        a.request = request;
        a.response = response;
        a.path = path;
        return a;
    };
    const struct
    {
        const char* name;
        bool open;
        std::vector<OrvexModalAnswer> script;
        NSInteger result;
        const char* filename;
        size_t messages;
    } cases[] = {
        {"open, OK",
         true,
         {answer(OrvexRequestOpenPanel, 1, "/presets/Warm.preset")},
         NSOKButton,
         "/presets/Warm.preset",
         0},
        {"open, cancelled", true, {answer(OrvexRequestOpenPanel, 0, nullptr)}, NSCancelButton, "(nil)", 0},
        {"open, cancelled with a path", true, {answer(OrvexRequestOpenPanel, 0, "/x")}, NSCancelButton, "(nil)", 0},
        {"save, OK", false, {answer(OrvexRequestSavePanel, 1, "/presets/New")}, NSOKButton, "/presets/New", 0},
        {"save without a script", false, {}, NSCancelButton, "(nil)", 1},
        {"save answered for an open panel",
         false,
         {answer(OrvexRequestOpenPanel, 1, "/x")},
         NSCancelButton,
         "(nil)",
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rows share the global state, so each starts from zero: the message left by "save without
        // a script" would otherwise make the next row count 2 instead of 1.
        Clear();
        for (const OrvexModalAnswer& a : c.script)
            ASSERT_TRUE(OrvexModalScriptAddAnswer(&a));
        id panel = objc_msgSend<id>(objc_getClass(c.open ? "NSOpenPanel" : "NSSavePanel"),
                                    S(c.open ? "openPanel" : "savePanel"));
        objc_msgSend(panel, S("setTitle:"), Str("Load Preset"));
        objc_msgSend(panel, S("setTreatsFilePackagesAsDirectories:"), YES);
        NSInteger result;
        // The open panel takes its types as an argument of the run method, while the save panel
        // has to be given them beforehand; both end up in the record as one comma-separated text.
        if (c.open)
            result = objc_msgSend<NSInteger>(panel, S("runModalForDirectory:file:types:"), Str("/presets/"),
                                             Str("Warm.preset"), Array({"preset", "xml"}));
        else
        {
            objc_msgSend(panel, S("setAllowedFileTypes:"), Array({"preset"}));
            result = objc_msgSend<NSInteger>(panel, S("runModalForDirectory:file:"), Str("/presets/"), Str(""));
        }
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.filename, Text(objc_msgSend<id>(panel, S("filename"))));
        EXPECT_EQ(c.messages, OrvexModalMessageCount());
        const OrvexModalRecord r = Last();
        EXPECT_EQ(c.open ? OrvexRequestOpenPanel : OrvexRequestSavePanel, r.request);
        EXPECT_STREQ(c.open ? "NSOpenPanel" : "NSSavePanel", r.asker);
        EXPECT_STREQ("Load Preset", r.title);
        EXPECT_STREQ("/presets/", r.directory);
        EXPECT_STREQ(c.open ? "Warm.preset" : "", r.file);
        EXPECT_STREQ(c.open ? "preset,xml" : "preset", r.types);
        // A scripted cancel still counts as answered; only a request that found no matching answer
        // is unanswered, and that is also when the one message appears.
        EXPECT_EQ(c.messages == 0, r.answered);
        EXPECT_TRUE(objc_msgSend<BOOL>(panel, S("treatsFilePackagesAsDirectories")));
    }
}

// One answer is queued and the alert runs twice: the first run uses it up, and the second finds
// none, returns 0 and adds a message.
TEST_F(AppKitServices, AnAlertReturnsTheScriptedButtonAndRecordsItsTexts)
{
    OrvexModalAnswer second;
    second.request = OrvexRequestAlert;
    second.response = NSAlertSecondButtonReturn;
    ASSERT_TRUE(OrvexModalScriptAddAnswer(&second));
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "scripted" : "unscripted");
        id alert = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAlert"), S("alloc")), S("init"));
        objc_msgSend(alert, S("setMessageText:"), Str("Skin Parsing Error"));
        objc_msgSend(alert, S("setInformativeText:"), Str("line 3: unknown element"));
        objc_msgSend(alert, S("setAlertStyle:"), NSUInteger(NSCriticalAlertStyle));
        // Buttons count in the order they are added, so NSAlertSecondButtonReturn stands for
        // "Cancel" here.
        objc_msgSend<id>(alert, S("addButtonWithTitle:"), Str("OK"));
        objc_msgSend<id>(alert, S("addButtonWithTitle:"), Str("Cancel"));
        EXPECT_EQ(run == 0 ? NSInteger(NSAlertSecondButtonReturn) : NSInteger(0),
                  objc_msgSend<NSInteger>(alert, S("runModal")));
        const OrvexModalRecord r = Last();
        EXPECT_EQ(OrvexRequestAlert, r.request);
        EXPECT_STREQ("Skin Parsing Error", r.headline);
        EXPECT_STREQ("line 3: unknown element", r.text);
        EXPECT_STREQ("OK,Cancel", r.buttons);
        EXPECT_EQ(NSCriticalAlertStyle, NSUInteger(r.style));
        EXPECT_EQ(run == 0, r.answered);
        EXPECT_EQ(size_t(run), OrvexModalMessageCount());
        objc_msgSend(alert, S("release"));
    }
}

TEST_F(AppKitServices, TheNamedCursorsAreOneObjectEachAndSetMakesOneCurrent)
{
    const struct
    {
        const char* selector;
        const char* name;
    } cursors[] = {
        {"arrowCursor", "arrow"},
        {"IBeamCursor", "IBeam"},
        {"pointingHandCursor", "pointingHand"},
        {"crosshairCursor", "crosshair"},
        {"resizeUpCursor", "resizeUp"},
        {"resizeLeftRightCursor", "resizeLeftRight"},
        {"resizeUpDownCursor", "resizeUpDown"},
        {"operationNotAllowedCursor", "operationNotAllowed"},
        {"openHandCursor", "openHand"},
    };
    id cls = reinterpret_cast<id>(objc_getClass("NSCursor"));
    // Identity matters as well as the name: asking twice must give the same pointer, and comparing
    // with each cursor already seen proves them pairwise distinct.
    std::vector<id> seen;
    for (const auto& c : cursors)
    {
        SCOPED_TRACE(c.selector);
        id cursor = objc_msgSend<id>(cls, S(c.selector));
        EXPECT_EQ(cursor, objc_msgSend<id>(cls, S(c.selector)));
        EXPECT_STREQ(c.name, OrvexCursorName(reinterpret_cast<NSCursor*>(cursor)));
        for (id other : seen)
            EXPECT_NE(other, cursor);
        seen.push_back(cursor);
        objc_msgSend(cursor, S("set"));
        EXPECT_EQ(cursor, objc_msgSend<id>(cls, S("currentCursor")));
    }
    // Clear resets modal state only, so the current cursor is put back to the arrow here.
    objc_msgSend(objc_msgSend<id>(cls, S("arrowCursor")), S("set"));
    EXPECT_EQ(nullptr, OrvexCursorName(reinterpret_cast<NSCursor*>(Str("arrow"))));
}

TEST_F(AppKitServices, ColoursConvertToRGBExceptPatternsWhichAnswerNil)
{
    id cls = reinterpret_cast<id>(objc_getClass("NSColor"));
    id image = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSObject"), S("alloc")), S("init"));
    // Rows hold the components expected after conversion, not those passed in: 2 and -1 come back
    // as 1 and 0, so out-of-range input is clamped. A pattern has no components, and its
    // conversion must be nil.
    const struct
    {
        const char* name;
        id color;
        const char* space; // colorSpaceName
        bool converts;     // to calibrated RGB
        CGFloat rgba[4];   // after conversion
    } cases[] = {
        {"calibrated",
         objc_msgSend<id>(cls, S("colorWithCalibratedRed:green:blue:alpha:"), 1.0f, 0.5f, 0.0f, 1.0f),
         "NSCalibratedRGBColorSpace",
         true,
         {1, 0.5f, 0, 1}},
        {"device",
         objc_msgSend<id>(cls, S("colorWithDeviceRed:green:blue:alpha:"), 0.25f, 0.75f, 1.0f, 0.5f),
         "NSDeviceRGBColorSpace",
         true,
         {0.25f, 0.75f, 1, 0.5f}},
        {"components beyond 0 to 1",
         objc_msgSend<id>(cls, S("colorWithCalibratedRed:green:blue:alpha:"), 2.0f, -1.0f, 0.5f, 1.0f),
         "NSCalibratedRGBColorSpace",
         true,
         {1, 0, 0.5f, 1}},
        {"the text colour", objc_msgSend<id>(cls, S("textColor")), "NSNamedColorSpace", true, {0, 0, 0, 1}},
        {"the text background colour",
         objc_msgSend<id>(cls, S("textBackgroundColor")),
         "NSNamedColorSpace",
         true,
         {1, 1, 1, 1}},
        {"a pattern", objc_msgSend<id>(cls, S("colorWithPatternImage:"), image), "NSPatternColorSpace", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.space, Text(objc_msgSend<id>(c.color, S("colorSpaceName"))));
        id rgb = objc_msgSend<id>(c.color, S("colorUsingColorSpaceName:"), NSCalibratedRGBColorSpace);
        EXPECT_EQ(c.converts, rgb != nil);
        // Messages to nil do nothing, so going on would compare an unfilled got array.
        if (rgb == nil)
            continue;
        CGFloat got[4];
        objc_msgSend(rgb, S("getRed:green:blue:alpha:"), &got[0], &got[1], &got[2], &got[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.rgba[i], got[i]) << i;
        EXPECT_FLOAT_EQ(c.rgba[0], objc_msgSend<CGFloat>(rgb, S("redComponent")));
        id device = objc_msgSend<id>(c.color, S("colorUsingColorSpaceName:"), NSDeviceRGBColorSpace);
        EXPECT_FLOAT_EQ(c.rgba[2], objc_msgSend<CGFloat>(device, S("blueComponent")));
    }
    // No space of another name here.
    EXPECT_EQ(nil,
              objc_msgSend<id>(cases[0].color, S("colorUsingColorSpaceName:"), Str("NSCalibratedWhiteColorSpace")));
    // The index relies on the pattern being the sixth row; a row inserted above it means changing
    // this number.
    EXPECT_EQ(image, objc_msgSend<id>(cases[5].color, S("patternImage")));
    objc_msgSend(image, S("release"));
}

// A tool-tip owner that answers "tip <tag> at (x, y)", or nil for its "quiet" user data.
std::vector<NSToolTipTag> gAsked;

// The parameters must match the type encoding given to class_addMethod in NewTipOwner, as the
// runtime calls this through a plain function pointer. The point arrives in the coordinates of the
// view that holds the rectangle.
id OwnerString(id, SEL, id, NSToolTipTag tag, NSPoint point, void* userData)
{
    // Logged before the quiet check, so a tag counts as asked even when the answer is nil.
    gAsked.push_back(tag);
    if (userData == reinterpret_cast<void*>(2))
        return nil;
    const std::string text = "tip " + std::to_string(reinterpret_cast<uintptr_t>(userData)) + " at (" +
                             std::to_string(int(point.x)) + ", " + std::to_string(int(point.y)) + ")";
    return objc_msgSend<id>(objc_getClass("NSString"), S("stringWithUTF8String:"), text.c_str());
}

// A new owner answering through OwnerString; the caller releases it.
id NewTipOwner()
{
    // A class name can be registered only once per process, so the static initialiser builds the
    // class on the first call and later calls reuse it.
    static Class ownerClass = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "AppKitServicesTipOwner", 0);
        class_addMethod(c, S("view:stringForToolTip:point:userData:"), objc_imp(OwnerString), "@@:@q{_NSPoint=ff}^v");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(ownerClass), S("alloc")), S("init"));
}

// A new borderless window kept when closed; the caller releases it.
id NewBorderlessWindow(NSRect frame)
{
    id window = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")),
                                 S("initWithContentRect:styleMask:backing:defer:"), frame,
                                 NSUInteger(NSBorderlessWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    objc_msgSend(window, S("setReleasedWhenClosed:"), NO);
    return window;
}

TEST_F(AppKitServices, ToolTipsAskTheirOwnerForTheTextAtThePointUnderTheMouse)
{
    id owner = NewTipOwner();
    // A borderless window at (100, 100), 200 x 100, with a view at (50, 0) 100 x 100 that holds a
    // child at (0, 0) 40 x 40 without tips of its own.
    id window = NewBorderlessWindow(NSMakeRect(100, 100, 200, 100));
    objc_msgSend(window, S("orderFront:"), nil);
    // The view's corner lies at (150, 100) on the screen, which is taken off each screen point:
    // (180, 150) becomes (30, 50) in the view.
    id view = NewView("tipped", NSMakeRect(50, 0, 100, 100));
    id child = NewView("child", NSMakeRect(0, 0, 40, 40));
    objc_msgSend(objc_msgSend<id>(window, S("contentView")), S("addSubview:"), view);
    objc_msgSend(view, S("addSubview:"), child);
    const NSToolTipTag whole = objc_msgSend<NSToolTipTag>(
        view, S("addToolTipRect:owner:userData:"), NSMakeRect(0, 0, 100, 100), owner, reinterpret_cast<void*>(1));
    // Added after the whole-view rectangle, this one lies in front of it where they overlap.
    const NSToolTipTag quiet = objc_msgSend<NSToolTipTag>(
        view, S("addToolTipRect:owner:userData:"), NSMakeRect(60, 60, 40, 40), owner, reinterpret_cast<void*>(2));
    // With a string as owner, the string itself is the tip.
    const NSToolTipTag fixed = objc_msgSend<NSToolTipTag>(view, S("addToolTipRect:owner:userData:"),
                                                          NSMakeRect(0, 60, 20, 40), Str("fixed text"), nullptr);
    EXPECT_NE(whole, quiet);
    EXPECT_NE(quiet, fixed);

    // At (230, 190) the view point is (80, 90), inside both the quiet and the whole rectangle; the
    // nil from the front one ends the search, so no tip shows. At (160, 110) the child has no tips
    // and the rectangle of its superview answers.
    const struct
    {
        const char* name;
        NSPoint screen;
        const char* tip; // null for none
    } cases[] = {
        {"over the view", {180, 150}, "tip 1 at (30, 50)"},
        {"over the child, from its ancestor", {160, 110}, "tip 1 at (10, 10)"},
        {"where the front-most rectangle's owner answers nil", {230, 190}, nullptr},
        {"over the string owner", {155, 190}, "fixed text"},
        {"outside the view", {120, 150}, nullptr},
        {"outside the window", {20, 20}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* tip = OrvexUserToolTipAt(c.screen);
        EXPECT_EQ(std::string(c.tip ? c.tip : "(none)"), std::string(tip ? tip : "(none)"));
    }
    // Removed, the rectangle asks no more: the one behind it answers.
    objc_msgSend(view, S("removeToolTip:"), quiet);
    // Emptied so that the check below sees only the tags asked by the next lookup; one entry there
    // proves the removed rectangle was not consulted.
    gAsked.clear();
    EXPECT_STREQ("tip 1 at (80, 90)", OrvexUserToolTipAt(NSMakePoint(230, 190)));
    EXPECT_EQ(std::vector<NSToolTipTag>{whole}, gAsked);
    objc_msgSend(view, S("removeAllToolTips"));
    EXPECT_EQ(nullptr, OrvexUserToolTipAt(NSMakePoint(180, 150)));
    for (id object : {child, view, window, owner})
        objc_msgSend(object, S("release"));
}

TEST_F(AppKitServices, TheWindowListsTheSeenToolTipsOfItsShownViewsInScreenCoordinates)
{
    id owner = NewTipOwner();
    // The window at (100, 100), 200 x 100; a view at (150, 0) 100 x 100 runs past its right edge,
    // a child of it at (10, 10) 20 x 20 and a hidden sibling at (0, 0) 50 x 50.
    id window = NewBorderlessWindow(NSMakeRect(100, 100, 200, 100));
    id content = objc_msgSend<id>(window, S("contentView"));
    // The view starts at x 250 on the screen and the window ends at 300, so only its left 50 units
    // can be seen.
    id view = NewView("wide", NSMakeRect(150, 0, 100, 100));
    id child = NewView("inner", NSMakeRect(10, 10, 20, 20));
    id hidden = NewView("hidden", NSMakeRect(0, 0, 50, 50));
    objc_msgSend(content, S("addSubview:"), view);
    objc_msgSend(content, S("addSubview:"), hidden);
    objc_msgSend(view, S("addSubview:"), child);
    objc_msgSend(hidden, S("setHidden:"), YES);
    auto add = [&](id target, NSRect rect, id tipOwner, uintptr_t data) {
        return objc_msgSend<NSToolTipTag>(target, S("addToolTipRect:owner:userData:"), rect, tipOwner,
                                          reinterpret_cast<void*>(data));
    };
    // The 100-wide rectangle is cut to the visible 50, and the owner is asked about the middle of
    // that part, (25, 20), not the middle of the whole, (50, 20).
    const NSToolTipTag clipped = add(view, NSMakeRect(0, 0, 100, 40), owner, 1);
    add(view, NSMakeRect(0, 50, 40, 40), owner, 2);  // the owner shows no tip
    add(view, NSMakeRect(60, 60, 40, 40), owner, 3); // wholly outside the window
    const NSToolTipTag inner = add(child, NSMakeRect(0, 0, 20, 20), Str("inner text"), 0);
    add(hidden, NSMakeRect(0, 0, 50, 50), Str("hidden text"), 0); // not seen

    OrvexToolTipRecord records[4];
    // Asserted, because the loop below reads two records and a smaller count would leave them
    // unfilled. Of the five rectangles added, one has no text, one is outside and one is hidden,
    // which leaves two.
    ASSERT_EQ(2u, OrvexWindowListToolTips(static_cast<NSWindow*>(window), records, 4));
    const struct
    {
        NSToolTipTag tag;
        NSRect screen;
        const char* text;
    } expected[] = {
        {clipped, NSMakeRect(250, 100, 50, 40), "tip 1 at (25, 20)"},
        {inner, NSMakeRect(260, 110, 20, 20), "inner text"},
    };
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(expected[i].tag, records[i].tag);
        EXPECT_FLOAT_EQ(expected[i].screen.origin.x, records[i].screen.origin.x);
        EXPECT_FLOAT_EQ(expected[i].screen.origin.y, records[i].screen.origin.y);
        EXPECT_FLOAT_EQ(expected[i].screen.size.width, records[i].screen.size.width);
        EXPECT_FLOAT_EQ(expected[i].screen.size.height, records[i].screen.size.height);
        EXPECT_STREQ(expected[i].text, records[i].text);
    }
    EXPECT_EQ(static_cast<NSView*>(view), records[0].view);
    // A short buffer still gets the count; nil and a window without tips list none.
    EXPECT_EQ(2u, OrvexWindowListToolTips(static_cast<NSWindow*>(window), records, 1));
    EXPECT_EQ(clipped, records[0].tag);
    EXPECT_EQ(0u, OrvexWindowListToolTips(nullptr, records, 4));
    objc_msgSend(hidden, S("setHidden:"), NO);
    // Shown again, the hidden view adds its one tip, and a null buffer with no room is a way to
    // ask for the count alone.
    EXPECT_EQ(3u, OrvexWindowListToolTips(static_cast<NSWindow*>(window), nullptr, 0));
    for (id object : {child, hidden, view, window, owner})
        objc_msgSend(object, S("release"));
}

} // namespace
