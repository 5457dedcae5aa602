// NSScreen: the list of screens that a test or the host sets; each keeps its frame in the
// "_screenFrame" instance variable.

#include "platform/appkit/AppKitPrivate.h"
#include "platform/appkit/AppKitTesting.h"

namespace OrvexAppKit {
namespace {

// Keeps one process-wide array of screen objects. ScreenArray builds it on first use with a
// default frame, and OrvexSetScreens swaps in a new one as a whole. MakeScreenClass has to run
// before either, because a screen's frame is reached through the offset it records.
ptrdiff_t gFrameOffset = 0;

NSRect& FrameSlot(id screen) { return IvarAt<NSRect>(screen, gFrameOffset); }

id& Screens()
{
    static id screens = nil; // an NSMutableArray, kept for the life of the process
    return screens;
}

id NewScreen(NSRect frame)
{
    id screen = class_createInstance(TheClasses().screen, 0);
    FrameSlot(screen) = frame;
    return screen;
}

// The new array is complete before it takes the place of the old one. A count of 0 gives one
// default screen, so the array has a first object for mainScreen to return.
void Replace(const NSRect* frames, NSUInteger count)
{
    id screens = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMutableArray"), Sel("alloc")), Sel("init"));
    if (count == 0)
    {
        frames = &OrvexDefaultScreenFrame;
        count = 1;
    }
    for (NSUInteger i = 0; i < count; ++i)
    {
        id screen = NewScreen(frames[i]);
        objc_msgSend(screens, Sel("addObject:"), screen);
        // The array holds its own reference, so the one from creation is dropped here.
        Release(screen);
    }
    id old = Screens();
    Screens() = screens;
    Release(old);
}

id ClassScreens(id, SEL) { return ScreenArray(); }
id ClassMainScreen(id, SEL) { return objc_msgSend<id>(ScreenArray(), Sel("firstObject")); }
NSRect ScreenFrame(id self, SEL) { return FrameSlot(self); }

} // namespace

id ScreenArray()
{
    if (Screens() == nil)
        Replace(nullptr, 0);
    return Screens();
}

NSRect MainScreenFrame() { return FrameSlot(ClassMainScreen(nil, nullptr)); }

void MakeScreenClass(Classes& c)
{
    c.screen = NewClass(objc_getClass("NSObject"), "NSScreen");
    class_addIvar(c.screen, "_screenFrame", sizeof(NSRect), 3, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddClassMethod(c.screen, "screens", objc_imp(ClassScreens), "@@:");
    AddClassMethod(c.screen, "mainScreen", objc_imp(ClassMainScreen), "@@:");
    AddMethod(c.screen, "frame", objc_imp(ScreenFrame), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    // Nothing is set aside at the edges: the visible frame is the whole frame.
    AddMethod(c.screen, "visibleFrame", objc_imp(ScreenFrame), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    objc_registerClassPair(c.screen);
    gFrameOffset = IvarOffset(c.screen, "_screenFrame");
}

} // namespace OrvexAppKit

extern "C" void OrvexSetScreens(const NSRect* frames, NSUInteger count)
{
    // A null pointer counts as no frames, whatever the count says.
    OrvexAppKit::Replace(frames, frames ? count : 0);
}
