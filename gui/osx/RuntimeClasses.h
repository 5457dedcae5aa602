#pragma once

#include "platform/objc/runtime.h"

// The native layer's access to run-time Objective-C classes. Every class a bundle makes carries
// the bundle's own name prefix, so several bundles in one process never share a class.

namespace Orvex::GUI {

/// A new text, freed by the caller with delete[]: the bundle's prefix ("%p_" of the load address
/// of the bundle's image) followed by name. Null for a null name.
char* MakeRuntimeClassName(char const* name);

/// A new, not yet registered class pair named name, derived from the class named superclassName
/// (NSObject when null). Null for a null name, an unknown superclass, or a name already taken.
Class AllocateRuntimeClass(char const* name, char const* superclassName);

/// Adds an instance method without arguments or result (type text "v@:"); false when the class
/// has one of that selector already.
bool ObjCAddMethod(Class cls, SEL selector, IMP implementation);

/// Registers an allocated class pair with the runtime and records it in the bundle's registry,
/// which disposes of it when the bundle unloads. False for a null class.
bool RegisterRuntimeClass(Class cls);

/// The registered class of that name, or null (also for a null name).
Class GetClassByName(char const* name);

/// The object when it is non-null and answers YES to isKindOfClass: cls; otherwise null.
id ObjCDynamicCast(id object, Class cls);

} // namespace Orvex::GUI
