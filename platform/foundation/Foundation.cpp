// The class table of the library: every Foundation and Core Foundation class, made on first use.

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Builds the table of classes and shared selectors once, during the first TheClasses call, and
// supplies helpers for adding methods. The class makers run while that call is still initialising
// the table, so they must use the one passed to them and not call TheClasses. The object class is
// made first because later makers, such as the string one, derive from it.
Classes MakeClasses()
{
    Classes c{};
    c.retain = sel_registerName("retain");
    c.release = sel_registerName("release");
    c.dealloc = sel_registerName("dealloc");
    c.retainCount = sel_registerName("retainCount");
    c.isEqual = sel_registerName("isEqual:");
    c.hash = sel_registerName("hash");

    MakeObjectClass(c);
    MakePoolClass(c);
    MakeThreadClass(c);
    MakeRunLoopObjectClass(c);
    MakeDateClass(c);
    MakeRunLoopClasses(c);
    MakeStringClass(c);
    MakeNumberClass(c);
    MakeArrayClasses(c);
    MakeNotificationClasses(c);
    return c;
}

} // namespace

const Classes& TheClasses()
{
    static const Classes classes = MakeClasses();
    return classes;
}

void AddMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    class_addMethod(cls, sel_registerName(selector), imp, types);
}

void AddClassMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    // Class methods live on the metaclass, which is the class of the class object.
    class_addMethod(object_getClass(cls), sel_registerName(selector), imp, types);
}

id ReturnSelf(id self, SEL) { return self; }

id ReturnRetained(id self, SEL)
{
    Retain(self);
    return self;
}

void DoNothing(id, SEL) {}

void SuperDealloc(id self, Class cls)
{
    // The search starts above cls, not above the object's own class, which for a subclass instance
    // could find the same dealloc again and recurse.
    objc_super super{self, class_getSuperclass(cls)};
    objc_msgSendSuper(&super, TheClasses().dealloc);
}

} // namespace OrvexFoundation
