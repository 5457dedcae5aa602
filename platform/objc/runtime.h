#pragma once
// Objective-C-like runtime in C++: classes made at run time, selectors, methods, instance
// variables, class swapping. One process-wide, thread-safe class table keyed by name.
// Message sends are in "platform/objc/message.h".

#include <cstddef>
#include <cstdint>

#define ORVEX_OBJC_EXPORT __attribute__((visibility("default")))

struct objc_object;
struct objc_class;
struct objc_selector;
struct objc_ivar;
struct objc_method;
struct objc_class_data;

typedef struct objc_class* Class;
typedef struct objc_object* id;
typedef const struct objc_selector* SEL;
typedef struct objc_ivar* Ivar;
typedef struct objc_method* Method;
/// A method implementation; cast to its real signature R (*)(id self, SEL _cmd, Args...).
typedef void (*IMP)(void);
typedef signed char BOOL;

#define YES ((BOOL)1)
#define NO ((BOOL)0)
#define nil nullptr
#define Nil nullptr

/// Every object starts with its class.
struct objc_object
{
    Class isa;
};

/// A class is an object too (its class is the metaclass); everything else is the runtime's.
struct objc_class : objc_object
{
    objc_class_data* data;
};

/// Receiver and the class at which a super send starts its method lookup.
struct objc_super
{
    id receiver;
    Class super_class;
};

extern "C" {

// Classes.

/// A new class pair (class and metaclass), not yet visible to lookup. Nil when the name is
/// taken (by a registered class or another allocated pair), is null, or when the superclass
/// is not registered. A Nil superclass makes a root class.
ORVEX_OBJC_EXPORT Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);
/// Makes an allocated pair visible to objc_getClass. Instance variables are fixed from then on.
ORVEX_OBJC_EXPORT void objc_registerClassPair(Class cls);
/// Frees a class pair (registered or not). Refused, with a message on stderr, while another
/// class still has it as superclass. Instances left behind must not be used afterwards.
ORVEX_OBJC_EXPORT void objc_disposeClassPair(Class cls);
/// The registered class of that name, or Nil (also for a null name or an unregistered pair).
ORVEX_OBJC_EXPORT Class objc_getClass(const char* name);

ORVEX_OBJC_EXPORT const char* class_getName(Class cls); ///< "nil" for Nil
ORVEX_OBJC_EXPORT Class class_getSuperclass(Class cls);
ORVEX_OBJC_EXPORT BOOL class_isMetaClass(Class cls);
/// Bytes of an instance: the class pointer and every instance variable up the chain.
ORVEX_OBJC_EXPORT size_t class_getInstanceSize(Class cls);

/// Adds an instance method (a class method when cls is a metaclass). NO when the class itself
/// already has a method of that selector or an argument is null.
ORVEX_OBJC_EXPORT BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
/// The method found along the superclass chain, or null.
ORVEX_OBJC_EXPORT Method class_getInstanceMethod(Class cls, SEL name);
/// The implementation found along the superclass chain, or null (no forwarding here).
ORVEX_OBJC_EXPORT IMP class_getMethodImplementation(Class cls, SEL name);
ORVEX_OBJC_EXPORT BOOL class_respondsToSelector(Class cls, SEL name);

ORVEX_OBJC_EXPORT SEL method_getName(Method m);
ORVEX_OBJC_EXPORT IMP method_getImplementation(Method m);
ORVEX_OBJC_EXPORT const char* method_getTypeEncoding(Method m);
/// Arguments of the method's type text, self and the selector included ("v@:" gives 2).
ORVEX_OBJC_EXPORT unsigned int method_getNumberOfArguments(Method m);

// Instance variables.

/// Adds an instance variable to an allocated, not yet registered class; alignment is log2 of
/// the byte alignment. NO for a registered class, a metaclass, or a name already in the chain.
ORVEX_OBJC_EXPORT BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types);
/// The variable of that name in the class or a superclass, or null.
ORVEX_OBJC_EXPORT Ivar class_getInstanceVariable(Class cls, const char* name);
ORVEX_OBJC_EXPORT const char* ivar_getName(Ivar v);
ORVEX_OBJC_EXPORT const char* ivar_getTypeEncoding(Ivar v);
ORVEX_OBJC_EXPORT ptrdiff_t ivar_getOffset(Ivar v);

/// Writes a pointer-sized variable found by name. Null (nothing written, message on stderr)
/// when the object is nil, the variable is missing or not pointer-sized.
ORVEX_OBJC_EXPORT Ivar object_setInstanceVariable(id obj, const char* name, void* value);
/// Reads a pointer-sized variable found by name into *outValue; null as for the setter.
ORVEX_OBJC_EXPORT Ivar object_getInstanceVariable(id obj, const char* name, void** outValue);

// Objects.

/// A zero-filled instance with extraBytes after its variables; nil for Nil or an
/// unregistered class.
ORVEX_OBJC_EXPORT id class_createInstance(Class cls, size_t extraBytes);
/// Frees an instance made by class_createInstance; returns nil.
ORVEX_OBJC_EXPORT id object_dispose(id obj);
/// The extra bytes of class_createInstance.
ORVEX_OBJC_EXPORT void* object_getIndexedIvars(id obj);
ORVEX_OBJC_EXPORT Class object_getClass(id obj); ///< Nil for nil
ORVEX_OBJC_EXPORT const char* object_getClassName(id obj);
/// Swaps the class of a live instance and returns the previous one. Refused (Nil returned,
/// nothing changed) for nil, for a class object, and for a class whose instances are larger
/// than the object's allocation.
ORVEX_OBJC_EXPORT Class object_setClass(id obj, Class cls);

// Selectors. Safe to call from static initialisers of any module.

/// The one selector of that name, registered on first use; null for a null name.
ORVEX_OBJC_EXPORT SEL sel_registerName(const char* name);
ORVEX_OBJC_EXPORT const char* sel_getName(SEL sel);

// Method lookup behind the sends of "platform/objc/message.h": the implementation for the
// receiver's class (or from super_class up). An unknown selector is reported on stderr and
// aborts the process, as an unrecognised message would.
ORVEX_OBJC_EXPORT IMP objc_msgLookup(id self, SEL op);
ORVEX_OBJC_EXPORT IMP objc_msgLookupSuper(const objc_super* super, SEL op);

} // extern "C"
