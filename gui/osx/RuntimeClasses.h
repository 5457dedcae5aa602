#pragma once

#include "platform/objc/runtime.h"

#include <cstdint>

// The native layer's access to run-time Objective-C classes. Every class a bundle makes carries
// the bundle's own name prefix, so several bundles in one process never share a class.

namespace Orvex::GUI {

/// A new text, freed by the caller with delete[]: the bundle's prefix ("%p_" of the load address
/// of the bundle's image) followed by name. Null for a null name.
char* MakeRuntimeClassName(char const* name);

/// A new, not yet registered class pair named name, derived from the class named superclassName
/// (NSObject when null). Null for a null name, an unknown superclass, or a name already taken.
Class AllocateRuntimeClass(char const* name, char const* superclassName);

/// Type texts of the methods the native layer adds to its classes.
inline constexpr char kObjectArgumentMethodTypes[] = "v@:@";           ///< - (void)m:(id)
inline constexpr char kNoArgumentMethodTypes[] = "v@:";                ///< - (void)m
inline constexpr char kBoolResultMethodTypes[] = "c@:";                ///< - (BOOL)m
inline constexpr char kBoolArgumentMethodTypes[] = "v@:B";             ///< - (void)m:(BOOL)
inline constexpr char kCharArgumentMethodTypes[] = "v@:c";             ///< - (void)m:(char)
inline constexpr char kBoolResultObjectArgumentMethodTypes[] = "c@:@"; ///< - (BOOL)m:(id)
inline constexpr char kHitTestMethodTypes[] = "@@:{_NSPoint=ff}";      ///< - (id)m:(NSPoint)
inline constexpr char kRectangleArgumentMethodTypes[] =
    "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}"; ///< - (void)m:(NSRect)

/// Instance variables that point back to framework objects are pointer-sized: their size and
/// the log2 of their alignment for class_addIvar.
inline constexpr std::size_t kPointerVariableSize = sizeof(void*);
inline constexpr std::uint8_t kPointerVariableAlignment = alignof(void*) == 8 ? 3 : 2;

/// Adds an instance method without arguments or result (type text "v@:"); false when the class
/// has one of that selector already.
bool ObjCAddMethod(Class cls, SEL selector, IMP implementation);
/// Adds an instance method with the given type text; false when the class has one of that
/// selector already or an argument is null.
bool ObjCAddMethod(Class cls, SEL selector, IMP implementation, char const* types);
/// Adds a pointer-sized instance variable to an allocated, not yet registered class; false when
/// the class is registered or has a variable of that name.
bool ObjCAddPointerVariable(Class cls, char const* name, char const* types);

/// The pointer in the object's instance variable of that name; null for a nil object or when its
/// class has no such variable (without a message).
void* GetPointerVariable(id object, char const* name);
/// Stores the pointer in the object's instance variable of that name; false, and nothing
/// stored, for a nil object or when its class has no such variable.
bool SetPointerVariable(id object, char const* name, void* value);

/// Registers an allocated class pair with the runtime and records it in the bundle's registry,
/// which disposes of it when the bundle unloads. False for a null class.
bool RegisterRuntimeClass(Class cls);

/// The registered class of that name, or null (also for a null name).
Class GetClassByName(char const* name);
/// The class's name ("nil" for a null class).
char const* GetClassName(Class cls);

/// The nearest class, from the object's own upwards, whose method for the selector is not
/// entry: where a class that added entry hands the call on. Null for a nil object.
Class ClassAboveEntry(id object, SEL selector, IMP entry);

/// Swaps the class of a live object and returns its previous class; null, and nothing done,
/// for a nil object (or a class the object is too small for).
Class SetObjectClass(id object, Class cls);

/// The object when it is non-null and answers YES to isKindOfClass: cls; otherwise null.
id ObjCDynamicCast(id object, Class cls);

} // namespace Orvex::GUI
