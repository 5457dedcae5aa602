// Kit objects: NSObject subclasses whose extra bytes hold a pointer to a C++ payload.

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {
namespace {

// Ties C++ payloads to Objective-C reference counting. Each object carries one pointer in its
// indexed ivars: NewObject fills it, PayloadOf hands it out after a class check, and KitDealloc
// deletes what it points to. KitClass supplies the class that all of them depend on.
Payload*& SlotOf(id object) { return *static_cast<Payload**>(object_getIndexedIvars(object)); }

void KitDealloc(id self, SEL cmd)
{
    delete SlotOf(self);
    SlotOf(self) = nullptr;
    // NSObject's dealloc frees the memory that holds the slot, so the payload has to be deleted
    // before this call.
    objc_super super{self, class_getSuperclass(object_getClass(self))};
    objc_msgSendSuper(&super, cmd);
}

} // namespace

Class KitClass(const char* name)
{
    static std::mutex lock;
    static std::map<std::string, Class> classes;
    std::lock_guard<std::mutex> guard(lock);
    // A new name is inserted as Nil, and the reference lets the branch below fill in that entry.
    Class& cls = classes[name];
    if (cls == Nil)
    {
        Class root = objc_getClass("NSObject");
        Class made = root ? objc_allocateClassPair(root, name, 0) : Nil;
        if (made == Nil)
        {
            std::fprintf(stderr, "CoreGraphics: cannot make the kit class %s (name taken or no NSObject)\n", name);
            std::abort();
        }
        class_addMethod(made, sel_registerName("dealloc"), objc_imp(KitDealloc), "v@:");
        objc_registerClassPair(made);
        cls = made;
    }
    return cls;
}

void* NewObject(Class cls, Payload* payload)
{
    id object = class_createInstance(cls, sizeof(Payload*));
    SlotOf(object) = payload;
    return object;
}

Payload* PayloadOf(const void* object, Class cls, const char* caller, bool nullOk)
{
    id self = reinterpret_cast<id>(const_cast<void*>(object));
    // The match is exact, without subclasses; the static_cast in As relies on it.
    if (self != nil && object_getClass(self) == cls)
        return SlotOf(self);
    if (self != nil || !nullOk)
        std::fprintf(stderr, "CoreGraphics: %s needs a %s, got %s\n", caller, class_getName(cls),
                     self ? object_getClassName(self) : "NULL");
    return nullptr;
}

} // namespace OrvexCG
