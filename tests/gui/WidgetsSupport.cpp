/*
 * Builds the counting view classes at run time and turns a test's top-left view points into window
 * and screen points. The counting overrides add to Sent() under their selector's name and then
 * pass the call on to NSView, so the view still behaves as one. ScreenPoint and NewMouseEvent
 * share WindowPoint, and both need a view that is already in a window.
 */
#include "WidgetsSupport.h"

#include "gui/IKeyEvent.h"

using namespace NativeViews;

namespace WidgetsSupport {

namespace {

template <typename... Args>
void SuperSend(id self, SEL cmd, Args... args)
{
    // NSView is named directly, so the send does not come back here if the view is given a further
    // subclass.
    objc_super super{self, objc_getClass("NSView")};
    objc_msgSendSuper(&super, cmd, args...);
}

void Count(SEL cmd) { ++Sent()[sel_getName(cmd)]; }

void CountEvent(id self, SEL cmd, id event)
{
    Count(cmd);
    SuperSend(self, cmd, event);
}
void CountPlain(id self, SEL cmd)
{
    // Counts first: for dealloc the object is gone once the super send returns.
    Count(cmd);
    SuperSend(self, cmd);
}
void CountDraw(id self, SEL cmd, NSRect r)
{
    Count(cmd);
    SuperSend(self, cmd, r);
}
BOOL Yes(id, SEL) { return YES; }

Class MakeClass(char const* name, bool flipped)
{
    Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
    for (char const* selector :
         {"mouseDown:", "mouseUp:", "rightMouseDown:", "rightMouseUp:", "otherMouseDown:", "otherMouseUp:", "keyDown:"})
        class_addMethod(cls, S(selector), objc_imp(CountEvent), "v@:@");
    class_addMethod(cls, S("displayIfNeeded"), objc_imp(CountPlain), "v@:");
    class_addMethod(cls, S("dealloc"), objc_imp(CountPlain), "v@:");
    class_addMethod(cls, S("drawRect:"), objc_imp(CountDraw), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    class_addMethod(cls, S("acceptsFirstResponder"), objc_imp(Yes), "c@:");
    if (flipped)
        class_addMethod(cls, S("isFlipped"), objc_imp(Yes), "c@:");
    objc_registerClassPair(cls);
    return cls;
}

} // namespace

Class CocoaViewClass(bool flipped)
{
    // The first call makes both classes and the statics keep them, as a name can be registered
    // only once.
    static Class const plain = MakeClass("WidgetTestCocoaView", false);
    static Class const upsideDown = MakeClass("WidgetTestFlippedCocoaView", true);
    return flipped ? upsideDown : plain;
}

void LoggingKeyboardTarget::OnKeyDown(Orvex::GUI::IKeyEvent const& event)
{
    log.push_back("down " + std::to_string(event.GetKeyCode()));
}

void LoggingKeyboardTarget::OnKeyUp(Orvex::GUI::IKeyEvent const& event)
{
    log.push_back("up " + std::to_string(event.GetKeyCode()));
}

id ContentView(id window) { return objc_msgSend<id>(window, S("contentView")); }

namespace {

NSPoint WindowPoint(id view, int x, int y)
{
    NSRect const bounds = objc_msgSend<NSRect>(view, S("bounds"));
    bool const flipped = objc_msgSend<BOOL>(view, S("isFlipped")) == YES;
    // Half a point aims at the middle of the pixel. In an unflipped view 20 high, y = 5 from the
    // top becomes 20 - 5 - 0.5 = 14.5 from the bottom.
    NSPoint const local =
        NSMakePoint(CGFloat(x) + 0.5f, flipped ? CGFloat(y) + 0.5f : bounds.size.height - CGFloat(y) - 0.5f);
    // A nil target view means window coordinates, which convertBaseToScreen: and the event's
    // locationInWindow expect.
    return objc_msgSend<NSPoint>(view, S("convertPoint:toView:"), local, static_cast<id>(nil));
}

} // namespace

NSPoint ScreenPoint(id view, int x, int y)
{
    id window = objc_msgSend<id>(view, S("window"));
    return objc_msgSend<NSPoint>(window, S("convertBaseToScreen:"), WindowPoint(view, x, y));
}

id NewMouseEvent(id view, NSUInteger type, int x, int y, NSInteger clicks)
{
    OrvexEventFields fields;
    fields.type = type;
    fields.window = objc_msgSend<id>(view, S("window"));
    fields.locationInWindow = WindowPoint(view, x, y);
    fields.clickCount = clicks;
    return OrvexCreateEvent(&fields);
}

} // namespace WidgetsSupport
