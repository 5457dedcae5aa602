/*
 * Builds recording subclasses of NSView, NSWindow and NSObject at run time, each made on first use
 * and registered once. An instance carries two pointer-sized variables, a name and a set of
 * behaviour bits, and its event and notice methods write "name:selector" to one shared log before
 * they act. View and window events then go on to the superclass unless a behaviour bit takes over,
 * while tracking owners stop at the log. Fixture empties the log and holds the autorelease pool
 * for the length of a test.
 */
#include "AppKitTestSupport.h"

#include <cstring>

namespace AppKitRecorders {
namespace {

// The pointer is borrowed, so the name must outlive the object, up to and including its dealloc
// entry.
const char* NameOf(id self)
{
    void* name = nullptr;
    object_getInstanceVariable(self, "recName", &name);
    return name ? static_cast<const char*>(name) : "?";
}

uintptr_t BehaviourOf(id self)
{
    void* value = nullptr;
    object_getInstanceVariable(self, "recBehaviour", &value);
    return reinterpret_cast<uintptr_t>(value);
}

void Record(id self, SEL cmd) { Log().push_back(std::string(NameOf(self)) + ":" + sel_getName(cmd)); }

// The search starts above cls, the class that added the method, and not above the class of self;
// for a further subclass that would find the same method again and recurse without end.
void SuperSend(id self, SEL cmd, Class cls, id argument)
{
    objc_super super{self, class_getSuperclass(cls)};
    objc_msgSendSuper(&super, cmd, argument);
}

void ViewEvent(id self, SEL cmd, id event)
{
    Record(self, cmd);
    if (cmd == S("mouseDown:") && (BehaviourOf(self) & kRemovesItselfOnPress))
    {
        objc_msgSend(self, S("removeFromSuperview"));
        // Removal gives up the superview's reference and this gives up the creator's, so self may
        // be gone: nothing may touch it afterwards, and the test must not release the view again.
        objc_msgSend(self, S("release"));
        return;
    }
    SuperSend(self, cmd, ViewClass(), event);
}

// Logged before the superclass runs, since dealloc frees the object and its name variable with it.
void ViewNotice(id self, SEL cmd)
{
    Record(self, cmd);
    objc_super super{self, class_getSuperclass(ViewClass())};
    objc_msgSendSuper(&super, cmd);
}

BOOL ViewAccepts(id self, SEL) { return (BehaviourOf(self) & kAcceptsFirstResponder) ? YES : NO; }

BOOL ViewResponderAnswer(id self, SEL cmd)
{
    Record(self, cmd);
    // Only the bit for the asked direction counts: with behaviour 16, resigning answers NO and
    // becoming YES. NSView's own method is not called.
    const uintptr_t refusal = cmd == S("resignFirstResponder") ? kRefusesResign : kRefusesBecome;
    return (BehaviourOf(self) & refusal) ? NO : YES;
}

BOOL ViewFlipped(id self, SEL) { return (BehaviourOf(self) & kFlipped) ? YES : NO; }

id ViewHitTest(id self, SEL cmd, NSPoint point)
{
    objc_super super{self, class_getSuperclass(ViewClass())};
    id hit = objc_msgSendSuper<id>(&super, cmd, point);
    return hit == self && (BehaviourOf(self) & kTransparent) ? nil : hit;
}

Class WindowClass();

void WindowEvent(id self, SEL cmd, id event)
{
    Record(self, cmd);
    if (BehaviourOf(self) & kClosesOnKeyDown)
    {
        objc_msgSend(self, S("close"));
        if (!objc_msgSend<BOOL>(self, S("isVisible"))) // the window is still there to ask
            Log().push_back(std::string(NameOf(self)) + ":closed");
        return;
    }
    SuperSend(self, cmd, WindowClass(), event);
}

void WindowNotice(id self, SEL cmd)
{
    Record(self, cmd);
    objc_super super{self, class_getSuperclass(WindowClass())};
    objc_msgSendSuper(&super, cmd);
}

// No superclass call here: NSObject does not implement these mouse methods and would raise on the
// selector.
void OwnerEvent(id self, SEL cmd, id event)
{
    Record(self, cmd);
    (void)event;
}

Class MakeClass(const char* name, const char* superclass)
{
    Class cls = objc_allocateClassPair(objc_getClass(superclass), name, 0);
    // Variables can be added only before registration, so the class is returned unregistered for
    // the caller to add methods and register. The 3 is a power of two, giving 8-byte alignment.
    class_addIvar(cls, "recName", sizeof(void*), 3, "*");
    class_addIvar(cls, "recBehaviour", sizeof(void*), 3, "^v");
    return cls;
}

void Name(id object, const char* name, uintptr_t behaviour)
{
    object_setInstanceVariable(object, "recName", const_cast<char*>(name));
    object_setInstanceVariable(object, "recBehaviour", reinterpret_cast<void*>(behaviour));
}

Class WindowClass()
{
    static Class cls = [] {
        Class c = MakeClass("RecordingWindow", "NSWindow");
        class_addMethod(c, S("keyDown:"), objc_imp(WindowEvent), "v@:@");
        for (const char* selector : {"becomeKeyWindow", "resignKeyWindow", "dealloc"})
            class_addMethod(c, S(selector), objc_imp(WindowNotice), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

Class OwnerClass()
{
    static Class cls = [] {
        Class c = MakeClass("RecordingTrackingOwner", "NSObject");
        for (const char* selector : {"mouseEntered:", "mouseExited:", "mouseMoved:", "cursorUpdate:"})
            class_addMethod(c, S(selector), objc_imp(OwnerEvent), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

} // namespace

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> Only(std::initializer_list<const char*> selectors)
{
    std::vector<std::string> kept;
    for (const std::string& entry : Log())
        for (const char* selector : selectors)
        {
            // The leading colon forces a match on the whole selector, so "Hide" does not pick up
            // "a:viewDidHide".
            const std::string suffix = std::string(":") + selector;
            // The size check comes first because the unsigned subtraction would wrap for an entry
            // shorter than the suffix.
            if (entry.size() >= suffix.size() &&
                entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
                kept.push_back(entry);
        }
    return kept;
}

Class ViewClass()
{
    static Class cls = [] {
        Class c = MakeClass("RecordingView", "NSView");
        for (const char* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseUp:",
                                     "keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
            class_addMethod(c, S(selector), objc_imp(ViewEvent), "v@:@");
        for (const char* selector : {"viewDidMoveToWindow", "viewDidHide", "viewDidUnhide", "dealloc"})
            class_addMethod(c, S(selector), objc_imp(ViewNotice), "v@:");
        class_addMethod(c, S("acceptsFirstResponder"), objc_imp(ViewAccepts), "c@:");
        class_addMethod(c, S("isFlipped"), objc_imp(ViewFlipped), "c@:");
        class_addMethod(c, S("becomeFirstResponder"), objc_imp(ViewResponderAnswer), "c@:");
        class_addMethod(c, S("resignFirstResponder"), objc_imp(ViewResponderAnswer), "c@:");
        class_addMethod(c, S("hitTest:"), objc_imp(ViewHitTest), "@@:{_NSPoint=ff}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id NewView(const char* name, NSRect frame, uintptr_t behaviour)
{
    id view = class_createInstance(ViewClass(), 0);
    // Named before initWithFrame:, so that methods the initialiser calls already see the right
    // name and behaviour.
    Name(view, name, behaviour);
    return objc_msgSend<id>(view, S("initWithFrame:"), frame);
}

id NewWindow(const char* name, NSRect contentRect, NSUInteger styleMask, uintptr_t behaviour)
{
    id window = class_createInstance(WindowClass(), 0);
    Name(window, name, behaviour);
    return objc_msgSend<id>(window, S("initWithContentRect:styleMask:backing:defer:"), contentRect, styleMask,
                            NSUInteger(NSBackingStoreBuffered), YES);
}

id NewTrackingOwner(const char* name)
{
    id owner = objc_msgSend<id>(objc_msgSend<id>(OwnerClass(), S("alloc")), S("init"));
    Name(owner, name, kPlain);
    return owner;
}

Fixture::Fixture()
{
    Log().clear();
    const NSRect screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    OrvexUserSetModifiers(0);
    m_pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
}

Fixture::~Fixture()
{
    // The pool goes first: views or windows it frees still log their dealloc, and clearing
    // afterwards removes those entries too.
    objc_msgSend(m_pool, S("release"));
    Log().clear();
}

} // namespace AppKitRecorders
