// The class table of the library: every Foundation and Core Foundation class, made on first use.

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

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

Class NewClass(Class superclass, const char* name)
{
    Class cls = objc_allocateClassPair(superclass, name, 0);
    if (cls == Nil)
    {
        std::fprintf(stderr, "Foundation: class name %s is already taken\n", name);
        std::abort();
    }
    return cls;
}

void AddMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    class_addMethod(cls, sel_registerName(selector), imp, types);
}

void AddClassMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    class_addMethod(object_getClass(cls), sel_registerName(selector), imp, types);
}

ptrdiff_t IvarOffset(Class cls, const char* name)
{
    Ivar ivar = class_getInstanceVariable(cls, name);
    if (ivar == nullptr)
    {
        std::fprintf(stderr, "Foundation: class %s has no instance variable %s\n", class_getName(cls), name);
        std::abort();
    }
    return ivar_getOffset(ivar);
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
    objc_super super{self, class_getSuperclass(cls)};
    objc_msgSendSuper(&super, TheClasses().dealloc);
}

} // namespace OrvexFoundation
