/*
 * Builds Objective-C classes at run time that stand between the tests and NSView or NSWindow.
 * Their overrides add to a shared count keyed by selector name, then mostly pass the message on to
 * the real superclass, so objects behave normally while tests see what was sent to them. The
 * classes are made on first use and live as long as the process. A Fixture prepares the
 * application, pool and screen, empties the counts, and owns the views and windows made through
 * it.
 */
#include "NativeViewsSupport.h"

namespace NativeViews {

namespace {

Class Super(char const* name) { return objc_getClass(name); }

// Starts the method lookup at the named superclass, as [super ...] would. A normal send to self
// would find the counting override again and recurse without end.
template <typename... Args>
void SuperSend(id self, char const* superclass, SEL cmd, Args... args)
{
    objc_super super{self, Super(superclass)};
    objc_msgSendSuper(&super, cmd, args...);
}

// Views and windows share one counter for a selector both override, such as setFrameOrigin:. A
// missing entry starts at 0.
void Count(SEL cmd) { ++Sent()[sel_getName(cmd)]; }

void ViewSetFrame(id self, SEL cmd, NSRect r)
{
    Count(cmd);
    SuperSend(self, "NSView", cmd, r);
}
void ViewSetFrameOrigin(id self, SEL cmd, NSPoint p)
{
    Count(cmd);
    SuperSend(self, "NSView", cmd, p);
}
void ViewSetFrameSize(id self, SEL cmd, NSSize s)
{
    Count(cmd);
    SuperSend(self, "NSView", cmd, s);
}
void ViewSetNeedsDisplay(id self, SEL cmd, BOOL flag)
{
    Count(cmd);
    SuperSend(self, "NSView", cmd, flag);
}
void ViewSetNeedsDisplayInRect(id self, SEL cmd, NSRect r)
{
    Count(cmd);
    LastRect() = r;
    SuperSend(self, "NSView", cmd, r);
}
// Nothing is passed on, because NSView itself has no setEnabled: to receive it.
void ViewSetEnabled(id, SEL cmd, BOOL flag)
{
    Count(cmd);
    LastEnabled() = flag;
}
BOOL Yes(id, SEL) { return YES; }
BOOL No(id, SEL) { return NO; }

void WindowSetFrameOrigin(id self, SEL cmd, NSPoint p)
{
    Count(cmd);
    SuperSend(self, "NSWindow", cmd, p);
}
void WindowSetFrameDisplay(id self, SEL cmd, NSRect r, BOOL display)
{
    Count(cmd);
    SuperSend(self, "NSWindow", cmd, r, display);
}

// Methods and variables go in between allocating the class and registering it; the runtime refuses
// to add an instance variable to a class that is already registered.
Class MakeViewClass(char const* name, Kind kind)
{
    Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
    // The encoding lists the return type, self, the selector, then the arguments: v is void, @ an
    // object, : a selector, c a BOOL and f a float, so a rectangle is four floats.
    char const* rect = "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}";
    class_addMethod(cls, S("setFrame:"), objc_imp(ViewSetFrame), rect);
    class_addMethod(cls, S("setFrameOrigin:"), objc_imp(ViewSetFrameOrigin), "v@:{_NSPoint=ff}");
    class_addMethod(cls, S("setFrameSize:"), objc_imp(ViewSetFrameSize), "v@:{_NSSize=ff}");
    class_addMethod(cls, S("setNeedsDisplay:"), objc_imp(ViewSetNeedsDisplay), "v@:c");
    class_addMethod(cls, S("setNeedsDisplayInRect:"), objc_imp(ViewSetNeedsDisplayInRect), rect);
    // The alignment is given as a power of two: 3 means 8 bytes.
    if (kind == kKeepsTopLeft || kind == kKeepsOrigin || kind == kWidgetView)
        class_addIvar(cls, "m_GUIWidgetBaseMember", sizeof(void*), 3, "^v");
    switch (kind)
    {
        case kKeepsTopLeft:
            class_addMethod(cls, S("mvkExtShouldNotMoveWhileResize"), objc_imp(No), "c@:");
            break;
        case kKeepsOrigin:
            class_addMethod(cls, S("mvkExtShouldNotMoveWhileResize"), objc_imp(Yes), "c@:");
            break;
        case kEnablableView:
            class_addMethod(cls, S("setEnabled:"), objc_imp(ViewSetEnabled), "v@:c");
            break;
        // Shares the next case, so a widget view accepts first responder too.
        case kWidgetView:
        case kFocusableView:
            class_addMethod(cls, S("acceptsFirstResponder"), objc_imp(Yes), "c@:");
            break;
        case kFlippedView:
            class_addMethod(cls, S("isFlipped"), objc_imp(Yes), "c@:");
            break;
        case kPlainView:
            break;
    }
    objc_registerClassPair(cls);
    return cls;
}

Class ViewClass(Kind kind)
{
    // Indexed by Kind, so the entries must stay in the order of the enum. Being static, the table
    // registers each class name once; allocating a second class under a taken name fails.
    static Class const classes[] = {
        MakeViewClass("NativeTestPlainView", kPlainView),      MakeViewClass("NativeTestTopLeftView", kKeepsTopLeft),
        MakeViewClass("NativeTestOriginView", kKeepsOrigin),   MakeViewClass("NativeTestWidgetView", kWidgetView),
        MakeViewClass("NativeTestFocusView", kFocusableView),  MakeViewClass("NativeTestFlippedView", kFlippedView),
        MakeViewClass("NativeTestEnableView", kEnablableView),
    };
    return classes[kind];
}

Class WindowClass()
{
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSWindow"), "NativeTestWindow", 0);
        class_addMethod(c, S("setFrameOrigin:"), objc_imp(WindowSetFrameOrigin), "v@:{_NSPoint=ff}");
        class_addMethod(c, S("setFrame:display:"), objc_imp(WindowSetFrameDisplay),
                        "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}c");
        class_addIvar(c, "m_GUIWindowBaseMember", sizeof(void*), 3, "^v");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

} // namespace

std::map<std::string, int>& Sent()
{
    static std::map<std::string, int> sent;
    return sent;
}

NSRect& LastRect()
{
    static NSRect rect{};
    return rect;
}

BOOL& LastEnabled()
{
    static BOOL flag = NO;
    return flag;
}

int SentCount(char const* selector)
{
    // Looks up without inserting, so that asking for a count leaves the map empty for tests that
    // check that nothing was sent.
    auto it = Sent().find(selector);
    return it == Sent().end() ? 0 : it->second;
}

id NewView(NSRect frame, Kind kind)
{
    return objc_msgSend<id>(class_createInstance(ViewClass(kind), 0), S("initWithFrame:"), frame);
}

id NewWindow(NSRect content, NSUInteger style)
{
    return objc_msgSend<id>(class_createInstance(WindowClass(), 0), S("initWithContentRect:styleMask:backing:defer:"),
                            content, style, NSUInteger(NSBackingStoreBuffered), NO);
}

NSRect Frame(id object) { return objc_msgSend<NSRect>(object, S("frame")); }

void AddSubview(id parent, id child) { objc_msgSend(parent, S("addSubview:"), child); }

std::vector<id> Subviews(id view)
{
    id array = objc_msgSend<id>(view, S("subviews"));
    std::vector<id> views;
    // Subviews come in drawing order, the backmost first.
    for (NSUInteger i = 0, n = objc_msgSend<NSUInteger>(array, S("count")); i < n; ++i)
        views.push_back(objc_msgSend<id>(array, S("objectAtIndex:"), i));
    return views;
}

Fixture::Fixture()
{
    NSApplicationLoad();
    pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
    NSRect const screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    // Just the counts restart here; LastRect and LastEnabled keep what was last sent.
    Sent().clear();
}

// Windows close first, while the references in the views list still keep their subviews alive. The
// views are released next, and the pool goes after both, so that objects autoreleased during the
// teardown are freed with it.
Fixture::~Fixture()
{
    for (id window : windows)
        objc_msgSend(window, S("close"));
    for (id view : views)
        objc_msgSend(view, S("release"));
    objc_msgSend(pool, S("release"));
    OrvexSetScreens(nullptr, 0);
}

id Fixture::Window(NSRect content, NSUInteger style)
{
    windows.push_back(NewWindow(content, style));
    return windows.back();
}

id Fixture::View(NSRect frame, Kind kind)
{
    views.push_back(NewView(frame, kind));
    return views.back();
}

} // namespace NativeViews
