/*
 * Wraps the Objective-C runtime calls that name, build, register and inspect classes made at run
 * time. A new class passes through a fixed order: prefixed name, allocated pair, added methods and
 * variables, then registration, which also enters it in the registry. Afterwards its objects carry
 * C++ pointers in variables reached by name.
 */
#include "gui/osx/RuntimeClasses.h"

#include "gui/osx/CRuntimeClassRegistry.h"
#include "platform/objc/message.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace Orvex::GUI {

namespace {

// Kept for the life of the bundle; freed by its exit hooks.
std::string const& BundlePrefix()
{
    // Built once, on first use, so later lookups form the same names. An image loaded at
    // 0x10a000000 turns the name Foo into 0x10a000000_Foo.
    static std::string const prefix = [] {
        Dl_info info{};
        void* base = nullptr;
        // Any function of this bundle finds the bundle's own image.
        if (dladdr(reinterpret_cast<void*>(&MakeRuntimeClassName), &info) != 0)
            base = info.dli_fbase;
        // A 64-bit address needs at most 18 characters, plus the underscore and the terminator, so
        // the text is not cut.
        char text[64];
        std::snprintf(text, sizeof text, "%p_", base);
        return std::string(text);
    }();
    return prefix;
}

SEL const kIsKindOfClass = sel_registerName("isKindOfClass:");

} // namespace

char* MakeRuntimeClassName(char const* name)
{
    if (name == nullptr)
        return nullptr;
    std::string const& prefix = BundlePrefix();
    std::size_t const length = std::strlen(name);
    char* text = new char[prefix.size() + length + 1];
    std::memcpy(text, prefix.data(), prefix.size());
    // Copies one byte more than the length to bring the terminator along.
    std::memcpy(text + prefix.size(), name, length + 1);
    return text;
}

Class AllocateRuntimeClass(char const* name, char const* superclassName)
{
    if (name == nullptr)
        return Nil;
    Class superclass = GetClassByName(superclassName ? superclassName : "NSObject");
    // Without its superclass the pair would become a root class that answers nothing.
    if (superclass == Nil)
        return Nil;
    return objc_allocateClassPair(superclass, name, 0);
}

bool ObjCAddMethod(Class cls, SEL selector, IMP implementation)
{
    return ObjCAddMethod(cls, selector, implementation, kNoArgumentMethodTypes);
}

bool ObjCAddMethod(Class cls, SEL selector, IMP implementation, char const* types)
{
    // Only a method of the class itself counts as a duplicate and stays in place; an inherited one
    // is overridden.
    return class_addMethod(cls, selector, implementation, types) == YES;
}

bool ObjCAddPointerVariable(Class cls, char const* name, char const* types)
{
    return class_addIvar(cls, name, kPointerVariableSize, kPointerVariableAlignment, types) == YES;
}

void* GetPointerVariable(id object, char const* name)
{
    // Stays null when the variable is missing, so callers cannot tell that from a stored null.
    void* value = nullptr;
    // Checked first: the runtime reports a missing variable on stderr, and foreign objects
    // have none.
    if (object != nil && class_getInstanceVariable(object_getClass(object), name) != nullptr)
        object_getInstanceVariable(object, name, &value);
    return value;
}

bool SetPointerVariable(id object, char const* name, void* value)
{
    if (object == nil || class_getInstanceVariable(object_getClass(object), name) == nullptr)
        return false;
    // Stores the bare address without a retain, even when it is an object.
    return object_setInstanceVariable(object, name, value) != nullptr;
}

bool RegisterRuntimeClass(Class cls)
{
    if (cls == Nil)
        return false;
    GetRuntimeClassRegistry().Register(cls);
    return true;
}

Class GetClassByName(char const* name) { return name ? objc_getClass(name) : Nil; }

char const* GetClassName(Class cls) { return class_getName(cls); }

Class ClassAboveEntry(id object, SEL selector, IMP entry)
{
    Class cls = object != nil ? object_getClass(object) : Nil;
    // The lookup includes inherited methods, so subclasses of the class that added entry are
    // passed over too. If D derives from C, C adds entry and C derives from B, the walk skips D
    // and C and stops at B.
    while (cls != Nil && class_getMethodImplementation(cls, selector) == entry)
        cls = class_getSuperclass(cls);
    return cls;
}

Class SetObjectClass(id object, Class cls) { return object != nil ? object_setClass(object, cls) : Nil; }

id ObjCDynamicCast(id object, Class cls)
{
    // Subclasses of cls pass as well. The object must understand isKindOfClass:, as NSObject
    // descendants do.
    if (object == nil || objc_msgSend<BOOL>(object, kIsKindOfClass, cls) == NO)
        return nil;
    return object;
}

} // namespace Orvex::GUI
