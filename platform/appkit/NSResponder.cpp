// NSResponder: the next responder and the event methods that pass an event up the chain.

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

ptrdiff_t gNextOffset = 0;

id& NextOf(id responder) { return IvarAt<id>(responder, gNextOffset); }

id NextResponder(id self, SEL) { return NextOf(self); }

void SetNextResponder(id self, SEL, id next) { NextOf(self) = next; }

// Every event method: the next responder's, with the next one held through the call (a
// handler up the chain may free it).
void PassUp(id self, SEL cmd, id event)
{
    id next = NextOf(self);
    if (next == nil)
        return;
    Held hold(next);
    objc_msgSend(next, cmd, event);
}

BOOL No(id, SEL) { return NO; }
BOOL Yes(id, SEL) { return YES; }

} // namespace

void MakeResponderClass(Classes& c)
{
    c.responder = NewClass(objc_getClass("NSObject"), "NSResponder");
    class_addIvar(c.responder, "_nextResponder", sizeof(id), 3, "@");
    AddMethod(c.responder, "nextResponder", objc_imp(NextResponder), "@@:");
    AddMethod(c.responder, "setNextResponder:", objc_imp(SetNextResponder), "v@:@");
    for (const char* selector :
         {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:", "rightMouseUp:",
          "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:", "mouseMoved:", "mouseEntered:", "mouseExited:",
          "cursorUpdate:", "keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
        AddMethod(c.responder, selector, objc_imp(PassUp), "v@:@");
    AddMethod(c.responder, "acceptsFirstResponder", objc_imp(No), "c@:");
    AddMethod(c.responder, "becomeFirstResponder", objc_imp(Yes), "c@:");
    AddMethod(c.responder, "resignFirstResponder", objc_imp(Yes), "c@:");
    objc_registerClassPair(c.responder);
    gNextOffset = IvarOffset(c.responder, "_nextResponder");
}

} // namespace OrvexAppKit
