#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/appkit/AppKit.h"
#include "platform/foundation/Foundation.h"

using namespace Orvex;
using namespace Orvex::GUI;

namespace {

SEL S(char const* name) { return sel_registerName(name); }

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
    return objc_msgSend<id>(objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init")), S("autorelease"));
}

/// A menu stand-in that knows two items: 10 at index 0 and 20 at index 1.
NSInteger IndexOfItem(id, SEL, id item)
{
    auto const value = reinterpret_cast<std::uintptr_t>(item);
    return value == 10 ? 0 : value == 20 ? 1 : -1;
}

id NewTwoItemMenu()
{
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "ServicesTestMenu", 0);
        class_addMethod(c, S("indexOfItem:"), objc_imp(IndexOfItem), "q@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init"));
}

id Item(std::uintptr_t value) { return reinterpret_cast<id>(value); }

TEST(NativeServices, PoolsSetTheApplicationUpAndReleaseWhatTheyCollected)
{
    gDeallocs = 0;
    id pool = BeginAutoreleasePool();
    ASSERT_NE(pool, nil);
    EXPECT_NE(NSApp, nil);
    AutoreleasedCountingObject();
    AutoreleasedCountingObject();
    EXPECT_EQ(gDeallocs, 0);
    EndAutoreleasePool(pool);
    EXPECT_EQ(gDeallocs, 2);
    {
        CAutoreleasePoolScope scope;
        AutoreleasedCountingObject();
    }
    EXPECT_EQ(gDeallocs, 3);
    EndAutoreleasePool(nil);
}

TEST(NativeServices, TextBecomesARetainedStringThatOutlivesItsPool)
{
    const struct
    {
        char const* what;
        char const* text;
        char const* expected; // null: no string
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
        if (c.expected == nullptr)
        {
            EXPECT_EQ(string, nil);
            continue;
        }
        ASSERT_NE(string, nil);
        EXPECT_STREQ(objc_msgSend<char const*>(string, S("UTF8String")), c.expected);
        EXPECT_EQ(objc_msgSend<NSUInteger>(string, S("length")), c.length);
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
    EXPECT_STREQ(ivar_getTypeEncoding(class_getInstanceVariable(object_getClass(target), "m_callbackMember")),
                 "^{ICommand=^^?}");
    objc_msgSend(target, S("onAction:"), nil);
    objc_msgSend(target, S("onAction:"), target);
    objc_msgSend(idle, S("onAction:"), nil);
    EXPECT_EQ(command.count, 2);
    objc_msgSend(target, S("release"));
    objc_msgSend(idle, S("release"));
}

TEST(NativeServices, AMenuItemTargetPassesTheSendersIndexOnlyWhileItHasAMenuAndACommand)
{
    CIndexCommand command;
    id menu = NewTwoItemMenu();
    id target = CreateMenuItemTarget(&command, nil);
    ASSERT_NE(target, nil);
    EXPECT_STREQ(object_getClassName(target), Prefixed("CPopupMenu_CMenuItemTarget").c_str());
    objc_msgSend(target, S("menuItemSelected:"), Item(20));
    EXPECT_TRUE(command.indexes.empty()) << "no menu: selections are ignored";

    SetMenuItemTargetMenu(target, menu);
    for (std::uintptr_t item : {20u, 10u, 30u})
        objc_msgSend(target, S("menuItemSelected:"), Item(item));
    EXPECT_EQ(command.indexes, (std::vector<int>{1, 0, -1})) << "an item not in the menu gives -1";

    id idle = CreateMenuItemTarget(nullptr, menu);
    objc_msgSend(idle, S("menuItemSelected:"), Item(10));
    EXPECT_EQ(command.indexes.size(), 3u);
    objc_msgSend(idle, S("release"));
    objc_msgSend(target, S("release"));
    objc_msgSend(menu, S("release"));
}

TEST(NativeServices, TheFlippedVariantOfAViewClassIsMadeOnceAndLaysOutFromTheTop)
{
    Class view = objc_getClass("NSView");
    Class flipped = GetFlippedViewClass(view);
    ASSERT_NE(flipped, Nil);
    EXPECT_EQ(GetFlippedViewClass(view), flipped);
    EXPECT_STREQ(GetClassName(flipped), (Prefixed("OSXGUIUtils_Flipped") + "_NSView").c_str());
    EXPECT_EQ(class_getSuperclass(flipped), view);
    EXPECT_EQ(GetFlippedViewClass(Nil), Nil);

    id instance = objc_msgSend<id>(class_createInstance(flipped, 0), S("initWithFrame:"), NSMakeRect(0, 0, 40, 30));
    EXPECT_EQ(objc_msgSend<BOOL>(instance, S("isFlipped")), YES);
    EXPECT_NE(AsNSView(instance), nil);
    EXPECT_TRUE(NSEqualPoints(ViewPointToNative(instance, {3, 4}), NSMakePoint(3, 4)));
    objc_msgSend(instance, S("release"));
}

TEST(NativeServices, RunLoopTimersRunTheCommandTheyCarry)
{
    CCountCommand command;
    CFRunLoopTimerContext withCommand{0, &command, nullptr, nullptr, nullptr};
    CFRunLoopTimerContext empty{0, nullptr, nullptr, nullptr, nullptr};
    CFAbsoluteTime const now = CFAbsoluteTimeGetCurrent();
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(nullptr, now, 0.01, 0, 0, RunLoopTimerCallback, &withCommand);
    CFRunLoopTimerRef idle = CFRunLoopTimerCreate(nullptr, now, 0.01, 0, 0, RunLoopTimerCallback, &empty);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), idle, kCFRunLoopDefaultMode);
    for (int i = 0; i < 200 && command.count < 3; ++i)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
    EXPECT_GE(command.count, 3);
    CFRunLoopTimerInvalidate(timer);
    CFRunLoopTimerInvalidate(idle);
    CFRelease(timer);
    CFRelease(idle);
}

} // namespace
