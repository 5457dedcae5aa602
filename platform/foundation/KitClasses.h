#pragma once
// Making a kit's classes over the runtime: Foundation's own and those of the kits above it.
// Inline, so that every kit library keeps its own copy and exports nothing more.

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "platform/objc/runtime.h"

namespace OrvexFoundation {

/// Makes the class of that name or aborts, naming the kit: a kit's class names are its own.
inline Class NewKitClass(const char* kit, Class superclass, const char* name)
{
    Class cls = objc_allocateClassPair(superclass, name, 0);
    if (cls == Nil)
    {
        std::fprintf(stderr, "%s: class name %s is already taken\n", kit, name);
        std::abort();
    }
    return cls;
}

/// The offset of an instance variable of a registered class; aborts, naming the kit, when the
/// class has none of that name.
inline ptrdiff_t KitIvarOffset(const char* kit, Class cls, const char* name)
{
    Ivar ivar = class_getInstanceVariable(cls, name);
    if (ivar == nullptr)
    {
        std::fprintf(stderr, "%s: class %s has no instance variable %s\n", kit, class_getName(cls), name);
        std::abort();
    }
    return ivar_getOffset(ivar);
}

} // namespace OrvexFoundation
