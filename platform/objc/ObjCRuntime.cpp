// The runtime's tables: class pairs, selectors, methods and instance variables, all behind
// one reader-writer lock so that sends (readers) run in parallel with each other.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/objc/runtime.h"

// A selector is known by its address: sel_registerName makes one object per name, so method tables
// can compare pointers instead of text.
struct objc_selector
{
    std::string name;
};

// Owned by its class through a unique_ptr, so a Method stays valid while the table grows and until
// the class is disposed.
struct objc_method
{
    SEL name;
    IMP imp;
    std::string types;
};

struct objc_ivar
{
    std::string name;
    std::string types;
    // Counted from the start of the object, inherited part included, and not from the header in
    // front of it.
    ptrdiff_t offset;
    size_t size;
};

// Used for classes and metaclasses alike. Once registered is set, class_addIvar refuses further
// variables, so instanceSize is final; methods can still be added.
struct objc_class_data
{
    std::string name;
    Class superclass = Nil;
    bool isMeta = false;
    bool registered = false;
    size_t instanceSize = sizeof(objc_object);
    std::vector<std::unique_ptr<objc_ivar>> ivars;
    std::unordered_map<SEL, std::unique_ptr<objc_method>> methods;
};

namespace {

// Instances carry this header in front of them, so that a class swap can be checked against
// what was really allocated.
struct alignas(16) InstanceHeader
{
    // The size given at creation, extra bytes included but without this header. It does not change
    // when the object's class does.
    size_t objectBytes;
    uint64_t magic;
};
// Marks the header of a live instance; object_dispose clears it.
constexpr uint64_t kInstanceMagic = 0x4f72766578496e73ull;

struct Runtime
{
    // Guards the three tables below and the methods and variables of the classes in them.
    std::shared_mutex lock;
    std::unordered_map<std::string, Class> registered; // visible to objc_getClass
    std::unordered_map<std::string, Class> pending;    // allocated, not yet registered
    std::unordered_set<Class> pairs;                   // every live class and metaclass

    // Separate from the main lock, so registering a selector does not hold up sends.
    std::mutex selectorLock;
    std::unordered_map<std::string, std::unique_ptr<objc_selector>> selectors;
};

// Never destroyed: sends may happen from other modules' exit hooks.
Runtime& TheRuntime()
{
    static Runtime* runtime = new Runtime;
    return *runtime;
}

// Leaves isa empty and enters the class in no table; objc_allocateClassPair does both.
Class NewClass(const char* name, Class superclass, bool isMeta)
{
    Class cls = new objc_class;
    cls->isa = Nil;
    cls->data = new objc_class_data;
    cls->data->name = name;
    cls->data->superclass = superclass;
    cls->data->isMeta = isMeta;
    return cls;
}

// Frees the methods and variables as well, so Method and Ivar pointers taken from this class are
// dead afterwards.
void DeleteClass(Class cls)
{
    delete cls->data;
    delete cls;
}

// Searches from the class upwards, so the nearest definition wins. The caller must hold the
// runtime's lock, as another thread could otherwise add a method during the search.
Method FindMethod(Class cls, SEL sel)
{
    for (Class c = cls; c != Nil; c = c->data->superclass)
    {
        auto it = c->data->methods.find(sel);
        if (it != c->data->methods.end())
            return it->second.get();
    }
    return nullptr;
}

// Needs the runtime's lock held, like FindMethod.
Ivar FindIvar(Class cls, const char* name)
{
    for (Class c = cls; c != Nil; c = c->data->superclass)
        for (auto& v : c->data->ivars)
            if (v->name == name)
                return v.get();
    return nullptr;
}

// The result means something only for objects from class_createInstance, so callers compare the
// magic before they use the rest.
InstanceHeader* HeaderOf(id obj)
{
    return reinterpret_cast<InstanceHeader*>(reinterpret_cast<char*>(obj) - sizeof(InstanceHeader));
}

// One type of an encoding; returns the position after it.
const char* SkipType(const char* p)
{
    // Skips the qualifiers in front of a type. The test for the end comes first because strchr
    // also finds the terminating zero.
    while (*p && std::strchr("rnNoORV", *p))
        ++p;
    // Counts nested brackets of the same kind: in "{a={b=i}d}" the depth goes 1, 2, 1, 0 and the
    // result lies after the last bracket. An unclosed group ends at the end of the text.
    auto skipGroup = [](const char* q, char open, char close) {
        int depth = 0;
        do
        {
            if (*q == open)
                ++depth;
            else if (*q == close)
                --depth;
            ++q;
        } while (*q && depth > 0);
        return q;
    };
    switch (*p)
    {
        case '\0':
            return p;
        case '{':
            p = skipGroup(p, '{', '}');
            break;
        case '(':
            p = skipGroup(p, '(', ')');
            break;
        case '[':
            p = skipGroup(p, '[', ']');
            break;
        case '^':
            // A pointer and what it points to are one type, so "^^i" is skipped in one go.
            p = SkipType(p + 1);
            break;
        case '@':
            ++p;
            // An object type may carry a class name in quotes, or a question mark for a block.
            // Without a closing quote the rest of the text is taken as part of the type.
            if (*p == '"')
            {
                const char* end = std::strchr(p + 1, '"');
                p = end ? end + 1 : p + std::strlen(p);
            }
            else if (*p == '?')
                ++p;
            break;
        // The width of a bit-field follows as digits, which the loop at the end skips.
        case 'b':
            ++p;
            break;
        default:
            ++p;
            break;
    }
    // Frame offsets may follow each type: in "v24@0:8" the three types are "v24", "@0" and ":8".
    while (*p >= '0' && *p <= '9')
        ++p;
    return p;
}

// Accepts a missing class or selector, so that the message can still be printed before the abort.
[[noreturn]] void Unrecognized(id self, Class cls, SEL op)
{
    std::fprintf(stderr, "objc: unrecognized selector \"%s\" sent to %s %p of class %s\n",
                 op ? op->name.c_str() : "(null)", cls && cls->data->isMeta ? "class" : "instance",
                 static_cast<void*>(self), cls ? cls->data->name.c_str() : "nil");
    std::abort();
}

} // namespace

extern "C" {

// Builds the class and its metaclass together and leaves them pending: objc_getClass does not find
// them, and they can be given variables until objc_registerClassPair. Returns Nil for an empty or
// taken name and for an unsuitable superclass. The extra bytes are ignored.
Class objc_allocateClassPair(Class superclass, const char* name, size_t /*extraBytes*/)
{
    if (name == nullptr || *name == '\0')
        return Nil;
    Runtime& rt = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(rt.lock);
    if (rt.registered.count(name) || rt.pending.count(name))
        return Nil;
    // Looks the pointer up among the live classes before reading through it. A pending class
    // cannot be a superclass, since its size may still grow.
    if (superclass != Nil && (!rt.pairs.count(superclass) || !superclass->data->registered || superclass->data->isMeta))
        return Nil;

    Class cls = NewClass(name, superclass, false);
    // Metaclasses form a chain beside the classes, so class methods are inherited in the same way
    // as instance methods.
    Class meta = NewClass(name, superclass ? superclass->isa : Nil, true);
    if (superclass == Nil)
    {
        // Root: the metaclass inherits from the class, so that classes answer instance methods
        // of the root such as respondsToSelector:.
        meta->data->superclass = cls;
        meta->isa = meta;
    }
    else
    {
        // The isa of every metaclass is the root's metaclass: the superclass's metaclass already
        // points there, so one step is enough.
        meta->isa = superclass->isa->isa;
        // Variables added later start behind the inherited ones.
        cls->data->instanceSize = superclass->data->instanceSize;
    }
    meta->data->instanceSize = sizeof(objc_class);
    cls->isa = meta;
    rt.pending[name] = cls;
    rt.pairs.insert(cls);
    rt.pairs.insert(meta);
    return cls;
}

// Moves the pair from pending to registered, which makes it visible by name and ready for
// instances. The class must still be alive, as its name is read before anything is checked.
void objc_registerClassPair(Class cls)
{
    if (cls == Nil)
        return;
    Runtime& rt = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(rt.lock);
    auto it = rt.pending.find(cls->data->name);
    // Compares the pointer as well as the name, so a metaclass or an already registered class is
    // turned away.
    if (it == rt.pending.end() || it->second != cls)
    {
        std::fprintf(stderr, "objc: class %s is not an allocated, unregistered class pair\n", cls->data->name.c_str());
        return;
    }
    rt.pending.erase(it);
    rt.registered[cls->data->name] = cls;
    cls->data->registered = true;
    cls->isa->data->registered = true;
}

// Refuses while another class derives from this one. Instances are not looked for, so the caller
// must have disposed of them first: their isa would point to freed memory.
void objc_disposeClassPair(Class cls)
{
    if (cls == Nil)
        return;
    Runtime& rt = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(rt.lock);
    if (!rt.pairs.count(cls) || cls->data->isMeta)
    {
        std::fprintf(stderr, "objc: objc_disposeClassPair of something that is not a class pair\n");
        return;
    }
    Class meta = cls->isa;
    // The metaclass of a root class derives from the class itself, so it must not count as a
    // subclass. Pending subclasses do count.
    for (Class other : rt.pairs)
        if (other != meta && other->data->superclass == cls)
        {
            std::fprintf(stderr, "objc: class %s not disposed: %s still derives from it\n", cls->data->name.c_str(),
                         other->data->name.c_str());
            return;
        }
    auto& table = cls->data->registered ? rt.registered : rt.pending;
    auto it = table.find(cls->data->name);
    // The entry goes only when it is this very class.
    if (it != table.end() && it->second == cls)
        table.erase(it);
    rt.pairs.erase(cls);
    rt.pairs.erase(meta);
    DeleteClass(meta);
    DeleteClass(cls);
}

// Pending classes are not found, so a caller cannot get hold of one that is half built.
Class objc_getClass(const char* name)
{
    if (name == nullptr)
        return Nil;
    Runtime& rt = TheRuntime();
    std::shared_lock<std::shared_mutex> guard(rt.lock);
    auto it = rt.registered.find(name);
    return it == rt.registered.end() ? Nil : it->second;
}

const char* class_getName(Class cls) { return cls ? cls->data->name.c_str() : "nil"; }

Class class_getSuperclass(Class cls) { return cls ? cls->data->superclass : Nil; }

BOOL class_isMetaClass(Class cls) { return cls && cls->data->isMeta ? YES : NO; }

size_t class_getInstanceSize(Class cls) { return cls ? cls->data->instanceSize : 0; }

// Adds but does not replace: NO when the class itself has the method. An inherited one does not
// matter, which is how a subclass overrides.
BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types)
{
    if (cls == Nil || name == nullptr || imp == nullptr)
        return NO;
    Runtime& rt = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(rt.lock);
    auto& methods = cls->data->methods;
    if (methods.count(name))
        return NO;
    methods[name] = std::unique_ptr<objc_method>(new objc_method{name, imp, types ? types : ""});
    return YES;
}

// The lock is released on return, so the result holds only as long as the class that owns it is
// not disposed.
Method class_getInstanceMethod(Class cls, SEL name)
{
    if (cls == Nil || name == nullptr)
        return nullptr;
    std::shared_lock<std::shared_mutex> guard(TheRuntime().lock);
    return FindMethod(cls, name);
}

IMP class_getMethodImplementation(Class cls, SEL name)
{
    Method m = class_getInstanceMethod(cls, name);
    return m ? m->imp : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL name) { return class_getInstanceMethod(cls, name) ? YES : NO; }

SEL method_getName(Method m) { return m ? m->name : nullptr; }

IMP method_getImplementation(Method m) { return m ? m->imp : nullptr; }

const char* method_getTypeEncoding(Method m) { return m ? m->types.c_str() : nullptr; }

// Counts the types after the result, the hidden self and selector included: "v@:@" gives 3 and an
// empty encoding 0. SkipType moves on by at least one character while text is left, so the loop
// ends.
unsigned int method_getNumberOfArguments(Method m)
{
    if (m == nullptr)
        return 0;
    const char* p = SkipType(m->types.c_str()); // the result
    unsigned int count = 0;
    while (*p)
    {
        p = SkipType(p);
        ++count;
    }
    return count;
}

// The alignment is a power of two given as its exponent, up to 6 for 64 bytes. Works only between
// allocation and registration, since instances and subclasses rely on a fixed size.
BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types)
{
    if (cls == Nil || name == nullptr || size == 0 || alignment > 6)
        return NO;
    Runtime& rt = TheRuntime();
    std::unique_lock<std::shared_mutex> guard(rt.lock);
    objc_class_data& d = *cls->data;
    // Names are checked up the whole chain, so an inherited variable cannot be hidden. FindIvar is
    // used directly because class_getInstanceVariable would take the lock a second time.
    if (d.registered || d.isMeta || FindIvar(cls, name))
        return NO;
    const size_t align = size_t(1) << alignment;
    // Rounds up to the next multiple: a size of 9 with an alignment of 8 gives (9 + 7) / 8 * 8 =
    // 16, and a pointer placed there makes the new size 24.
    const size_t offset = (d.instanceSize + align - 1) / align * align;
    d.ivars.push_back(
        std::unique_ptr<objc_ivar>(new objc_ivar{name, types ? types : "", static_cast<ptrdiff_t>(offset), size}));
    d.instanceSize = offset + size;
    return YES;
}

Ivar class_getInstanceVariable(Class cls, const char* name)
{
    if (cls == Nil || name == nullptr)
        return nullptr;
    std::shared_lock<std::shared_mutex> guard(TheRuntime().lock);
    return FindIvar(cls, name);
}

const char* ivar_getName(Ivar v) { return v ? v->name.c_str() : nullptr; }

const char* ivar_getTypeEncoding(Ivar v) { return v ? v->types.c_str() : nullptr; }

ptrdiff_t ivar_getOffset(Ivar v) { return v ? v->offset : 0; }

// Finds a variable that the two functions below can copy as one pointer. Anything of another size
// is refused with a message, since the copy would overrun it or fill only part of it.
static Ivar PointerIvar(id obj, const char* name)
{
    if (obj == nil || name == nullptr)
        return nullptr;
    Ivar v = class_getInstanceVariable(object_getClass(obj), name);
    if (v == nullptr)
    {
        std::fprintf(stderr, "objc: class %s has no instance variable \"%s\"\n", object_getClassName(obj), name);
        return nullptr;
    }
    if (v->size != sizeof(void*))
    {
        std::fprintf(stderr, "objc: instance variable \"%s\" of class %s is %zu bytes, not pointer-sized\n", name,
                     object_getClassName(obj), v->size);
        return nullptr;
    }
    return v;
}

// Stores the pointer itself and does no reference counting. Returns null when nothing was written.
Ivar object_setInstanceVariable(id obj, const char* name, void* value)
{
    Ivar v = PointerIvar(obj, name);
    if (v)
        std::memcpy(reinterpret_cast<char*>(obj) + v->offset, &value, sizeof(value));
    return v;
}

Ivar object_getInstanceVariable(id obj, const char* name, void** outValue)
{
    Ivar v = PointerIvar(obj, name);
    if (v && outValue)
        std::memcpy(outValue, reinterpret_cast<char*>(obj) + v->offset, sizeof(void*));
    return v;
}

// The block is zeroed, so variables start as nil or 0. Pending classes and metaclasses give nil.
id class_createInstance(Class cls, size_t extraBytes)
{
    if (cls == Nil)
        return nil;
    size_t bytes;
    {
        std::shared_lock<std::shared_mutex> guard(TheRuntime().lock);
        if (!cls->data->registered || cls->data->isMeta)
            return nil;
        // The size is copied under the lock, and the allocation happens after its release.
        bytes = cls->data->instanceSize + extraBytes;
    }
    void* block = std::calloc(1, sizeof(InstanceHeader) + bytes);
    if (block == nullptr)
        return nil;
    auto* header = static_cast<InstanceHeader*>(block);
    header->objectBytes = bytes;
    header->magic = kInstanceMagic;
    // The caller's pointer is just behind the header, whose size of 16 keeps the alignment that
    // calloc gives.
    id obj = reinterpret_cast<id>(header + 1);
    obj->isa = cls;
    return obj;
}

// Frees the memory and nothing else: no method is sent and no variable is released. The pointer to
// free is the header, where the block begins.
id object_dispose(id obj)
{
    if (obj == nil)
        return nil;
    InstanceHeader* header = HeaderOf(obj);
    if (header->magic != kInstanceMagic)
    {
        std::fprintf(stderr, "objc: object_dispose of %p, which class_createInstance did not make\n",
                     static_cast<void*>(obj));
        std::abort();
    }
    header->magic = 0;
    std::free(header);
    return nil;
}

// The extra bytes begin where the class's own size ends, so the address follows the object's
// current class.
void* object_getIndexedIvars(id obj)
{
    if (obj == nil)
        return nullptr;
    return reinterpret_cast<char*>(obj) + class_getInstanceSize(object_getClass(obj));
}

Class object_getClass(id obj) { return obj ? obj->isa : Nil; }

const char* object_getClassName(id obj) { return class_getName(object_getClass(obj)); }

// Returns the previous class, or Nil when the swap is refused and the object left as it was.
Class object_setClass(id obj, Class cls)
{
    if (obj == nil || cls == Nil)
        return Nil;
    Runtime& rt = TheRuntime();
    std::shared_lock<std::shared_mutex> guard(rt.lock);
    // Class objects have no instance header, so they are ruled out before HeaderOf looks in front
    // of the pointer.
    if (rt.pairs.count(static_cast<Class>(obj)) || !rt.pairs.count(cls) || cls->data->isMeta || !cls->data->registered)
        return Nil;
    const InstanceHeader* header = HeaderOf(obj);
    // The new class must fit into what was allocated: 24 bytes take a class of 24 or less, but not
    // one of 32.
    if (header->magic != kInstanceMagic || cls->data->instanceSize > header->objectBytes)
        return Nil;
    Class previous = obj->isa;
    obj->isa = cls;
    return previous;
}

SEL sel_registerName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    Runtime& rt = TheRuntime();
    std::lock_guard<std::mutex> guard(rt.selectorLock);
    // The lookup makes an empty slot for a new name, which is then filled. Selectors stay for the
    // life of the process.
    auto& slot = rt.selectors[name];
    if (!slot)
        slot.reset(new objc_selector{name});
    return slot.get();
}

const char* sel_getName(SEL sel) { return sel ? sel->name.c_str() : "<null selector>"; }

// Finds the function and leaves the call to the caller. The result is not null: a missing method
// ends in Unrecognized, and so does a nil self, which has no class to search.
IMP objc_msgLookup(id self, SEL op)
{
    Class cls = object_getClass(self);
    IMP imp = class_getMethodImplementation(cls, op);
    if (imp == nullptr)
        Unrecognized(self, cls, op);
    return imp;
}

IMP objc_msgLookupSuper(const objc_super* super, SEL op)
{
    // The search starts at the class in the structure, whatever the receiver's own class is; the
    // receiver matters only for the message.
    IMP imp = class_getMethodImplementation(super->super_class, op);
    if (imp == nullptr)
        Unrecognized(super->receiver, super->super_class, op);
    return imp;
}

} // extern "C"
