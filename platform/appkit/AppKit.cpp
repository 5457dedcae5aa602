// The class table of the kit, shared helpers, window levels and notification names.

#include <climits>
#include <cstdio>

#include "platform/appkit/AppKitPrivate.h"
#include "platform/foundation/KitClasses.h"

namespace OrvexAppKit {
namespace {

// One table passes through all the makers in the order of the class hierarchy in AppKit.h:
// responder before view and window, view before control, cell before control, control before
// pop-up button and text field. A new maker belongs after the one for its superclass.
Classes MakeClasses()
{
    Classes c{};
    MakeResponderClass(c);
    MakeViewClass(c);
    MakeWindowClasses(c);
    MakeScreenClass(c);
    MakeEventClass(c);
    MakeTrackingAreaClass(c);
    MakeApplicationClass(c);
    MakeGraphicsContextClass(c);
    MakeColorClass(c);
    MakeCursorClass(c);
    MakeMenuClasses(c);
    MakeCellClasses(c);
    MakeControlClasses(c);
    MakePopUpButtonClass(c);
    MakeTextFieldClass(c);
    MakeTabViewClasses(c);
    MakeScrollViewClasses(c);
    MakePanelClasses(c);
    MakeOpenGLClasses(c);
    return c;
}

// The classes exist from load on, so that objc_getClass finds them before any send.
[[maybe_unused]] const bool gClassesMade = TheClasses().responder != Nil;

} // namespace

// The table is built once, by whichever call comes first, and stays constant afterwards. Code
// reached from MakeClasses() must use the table passed to it: calling back here would re-enter the
// initialization of the static.
const Classes& TheClasses()
{
    static const Classes classes = MakeClasses();
    return classes;
}

SEL Sel(const char* name) { return sel_registerName(name); }

Class NewClass(Class superclass, const char* name) { return OrvexFoundation::NewKitClass("AppKit", superclass, name); }

void AddMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    class_addMethod(cls, sel_registerName(selector), imp, types);
}

void AddClassMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    // A class's own class is its metaclass, where the runtime looks up messages sent to the class
    // itself.
    class_addMethod(object_getClass(cls), sel_registerName(selector), imp, types);
}

ptrdiff_t IvarOffset(Class cls, const char* name) { return OrvexFoundation::KitIvarOffset("AppKit", cls, name); }

bool IsKindOf(id object, Class cls)
{
    // Compares class pointers up the superclass chain without sending the object a message; a nil
    // object has class Nil, so the answer is false.
    for (Class c = object_getClass(object); c != Nil; c = class_getSuperclass(c))
        if (c == cls)
            return true;
    return false;
}

void SuperDealloc(id self, Class cls)
{
    // The search starts above cls, the class whose dealloc is running, not above the object's own
    // class. For an instance of a subclass, the latter would find the same dealloc again and
    // recurse without end.
    objc_super super{self, class_getSuperclass(cls)};
    objc_msgSendSuper(&super, Sel("dealloc"));
}

// The caller owns the result. Null text, or bytes that are not valid UTF-8, give an empty string.
id NewString(const char* text)
{
    CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, text ? text : "", kCFStringEncodingUTF8);
    if (string == nullptr)
        string = CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
    return reinterpret_cast<id>(const_cast<OrvexCFString*>(string));
}

const char* TextOf(id string)
{
    const char* text = string ? objc_msgSend<const char*>(string, Sel("UTF8String")) : nullptr;
    return text ? text : "";
}

void AssignRetained(id& slot, id value)
{
    // Retaining first keeps the object alive when value is already in the slot and the slot holds
    // its last reference.
    Retain(value);
    Release(slot);
    slot = value;
}

void AssignCopied(id& slot, id string)
{
    // Copied before the old string is released, so the slot's own string may be passed in; nil
    // stores an empty string.
    id copy = string ? objc_msgSend<id>(string, Sel("copy")) : NewString("");
    Release(slot);
    slot = copy;
}

bool SendAction(SEL action, id target, id sender)
{
    if (action == nullptr)
        return false;
    static const SEL responds = Sel("respondsToSelector:");
    if (target == nil)
    {
        // Up the key window's responder chain, as a nil-targeted action goes.
        id key = KeyWindow();
        for (id r = key ? FirstResponderOf(key) : nil; r != nil; r = objc_msgSend<id>(r, Sel("nextResponder")))
            if (objc_msgSend<BOOL>(r, responds, action))
            {
                target = r;
                break;
            }
    }
    // Only a nil target is searched for; a given target that does not answer fails here without
    // trying the responder chain.
    if (target == nil || !objc_msgSend<BOOL>(target, responds, action))
    {
        std::fprintf(stderr, "AppKit: action \"%s\" of a %s reached no target that answers it\n", sel_getName(action),
                     sender ? class_getName(object_getClass(sender)) : "nil sender");
        return false;
    }
    Held hold(target);
    objc_msgSend(target, action, sender);
    return true;
}

// With mixed allowed, 1 goes to 0, 0 to -1 and -1 to 1. Without it, a cell still at -1 goes to 1.
NSInteger NextState(NSInteger state, bool allowsMixed)
{
    // On, off, mixed, on, ... with mixed; on and off without.
    if (state == 1)
        return 0;
    if (state == 0)
        return allowsMixed ? -1 : 1;
    return 1;
}

bool IsMainThread() { return objc_msgSend<BOOL>(objc_getClass("NSThread"), Sel("isMainThread")) != NO; }

void Post(NSString* name, id object)
{
    static const SEL post = Sel("postNotificationName:object:");
    id center = objc_msgSend<id>(objc_getClass("NSNotificationCenter"), Sel("defaultCenter"));
    // Observers run on this thread before the call returns, so callers should have their state
    // consistent before posting.
    objc_msgSend(center, post, name, object);
}

// Holds a reference to each object, so a caller can walk the list while the messages it sends
// change the original collection.
Snapshot::Snapshot(std::vector<id> objects) : m_objects(std::move(objects))
{
    for (id object : m_objects)
        Retain(object);
}

Snapshot::~Snapshot()
{
    for (id object : m_objects)
        Release(object);
}

void Snapshot::Add(id object)
{
    Retain(object);
    m_objects.push_back(object);
}

} // namespace OrvexAppKit

using namespace OrvexAppKit;

namespace {

NSString* Constant(const char* text)
{
    return reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString(text)));
}

} // namespace

extern "C" {

// Set during load, after gClassesMade above has built the classes, so the class makers cannot rely
// on these constants yet.
NSString* const NSViewFrameDidChangeNotification = Constant("NSViewFrameDidChangeNotification");
NSString* const NSWindowDidResizeNotification = Constant("NSWindowDidResizeNotification");
NSString* const NSWindowWillCloseNotification = Constant("NSWindowWillCloseNotification");

BOOL NSApplicationLoad(void)
{
    SharedApplication();
    return YES;
}

CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key)
{
    constexpr CGWindowLevel kMinimum = INT32_MIN + 1;
    constexpr CGWindowLevel kMaximum = INT32_MAX - 16;
    // Indexed by key, so the order must follow the CGWindowLevelKey enum: key 10, the modal panel,
    // gives 8, and key 13 gives 1000. Levels do not rise with the keys.
    static const CGWindowLevel levels[] = {
        INT32_MIN,     // base
        kMinimum,      // minimum
        kMinimum + 20, // desktop
        -20,           // backstop menu
        0,             // normal
        3,             // floating
        3,             // torn-off menu
        20,            // dock
        24,            // main menu
        25,            // status
        8,             // modal panel
        101,           // pop-up menu
        500,           // dragging
        1000,          // screen saver
        kMaximum,      // maximum
        102,           // overlay
        200,           // help
        19,            // utility
        kMinimum + 40, // desktop icon
        kMaximum - 1,  // cursor
        1500,          // assistive technology, high
    };
    if (key < 0 || size_t(key) >= sizeof levels / sizeof levels[0])
    {
        std::fprintf(stderr, "AppKit: CGWindowLevelForKey(%d) is no window level key: normal level\n", int(key));
        return 0;
    }
    return levels[key];
}

} // extern "C"
