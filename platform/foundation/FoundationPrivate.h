#pragma once
// What the Foundation files share inside the library; not part of its API.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Foundation.h"
#include "platform/foundation/KitClasses.h"

namespace OrvexFoundation {

/// The library's classes and the selectors it sends, made on first use.
struct Classes
{
    Class object;
    Class pool;
    Class thread;
    Class runLoopObject;
    Class date;
    Class cfRunLoop;
    Class cfTimer;
    Class string;
    Class number;
    Class array;
    Class mutableArray;
    Class notification;
    Class notificationCenter;
    SEL retain;
    SEL release;
    SEL dealloc;
    SEL retainCount;
    SEL isEqual;
    SEL hash;
};
const Classes& TheClasses();
/// Makes the class of that name or aborts: Foundation's class names are its own.
inline Class NewClass(Class superclass, const char* name) { return NewKitClass("Foundation", superclass, name); }
void AddMethod(Class cls, const char* selector, IMP imp, const char* types);
void AddClassMethod(Class cls, const char* selector, IMP imp, const char* types);

// Each class family makes its classes, in this order (NSObject first).
void MakeObjectClass(Classes& classes);
void MakePoolClass(Classes& classes);
void MakeThreadClass(Classes& classes);
void MakeRunLoopObjectClass(Classes& classes);
void MakeDateClass(Classes& classes);
void MakeRunLoopClasses(Classes& classes); // CFRunLoop, CFRunLoopTimer
void MakeStringClass(Classes& classes);
void MakeNumberClass(Classes& classes);
void MakeArrayClasses(Classes& classes);        // NSArray, NSMutableArray
void MakeNotificationClasses(Classes& classes); // NSNotification, NSNotificationCenter

// Methods shared by several classes.
id ReturnSelf(id self, SEL);
/// copy of an immutable object: the object itself, retained.
id ReturnRetained(id self, SEL);
void DoNothing(id, SEL);

inline id AsId(CFTypeRef object) { return reinterpret_cast<id>(const_cast<void*>(object)); }
inline void Retain(id object) { objc_msgSend<id>(object, TheClasses().retain); }
inline void Release(id object) { objc_msgSend(object, TheClasses().release); }
/// Sends dealloc to self as the given class's superclass would see it.
void SuperDealloc(id self, Class cls);
/// isKindOfClass: without a send.
bool IsKindOf(id object, Class cls);
/// Makes the object live for ever: its releases never reach dealloc (constants).
void MakeImmortal(id object);

/// The Core Foundation classes whose objects keep a T, made with new, in their extra bytes.
/// T::kClassName names the class; its dealloc deletes the T.
template <typename T>
T*& PayloadSlot(id object)
{
    return *static_cast<T**>(object_getIndexedIvars(object));
}

template <typename T>
void PayloadDealloc(id self, SEL)
{
    delete PayloadSlot<T>(self);
    SuperDealloc(self, object_getClass(self));
}

template <typename T>
Class PayloadClass()
{
    static const Class cls = [] {
        Class c = NewClass(TheClasses().object, T::kClassName);
        class_addMethod(c, TheClasses().dealloc, objc_imp(PayloadDealloc<T>), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

/// A new object of T's class, retain count 1, that owns payload from now on.
template <typename T>
id NewPayloadObject(T* payload)
{
    id object = class_createInstance(PayloadClass<T>(), sizeof(T*));
    PayloadSlot<T>(object) = payload;
    return object;
}

/// The payload of ref when it is an object of T's class; otherwise null and a line naming
/// the caller.
template <typename T>
T* PayloadOf(CFTypeRef ref, const char* caller)
{
    if (ref == nullptr || object_getClass(AsId(ref)) != PayloadClass<T>())
    {
        std::fprintf(stderr, "CoreFoundation: %s needs a %s\n", caller, T::kClassName);
        return nullptr;
    }
    return PayloadSlot<T>(AsId(ref));
}

/// The address of an instance variable of a registered class, found once by name.
inline ptrdiff_t IvarOffset(Class cls, const char* name) { return KitIvarOffset("Foundation", cls, name); }
template <typename T>
T& IvarAt(id object, ptrdiff_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

/// The text of an NSString ("" for nil or a string without text); valid while it lives.
const std::string& StringText(id string);
/// The constant string of the same text as mode (mode itself when it is one); null for null.
CFStringRef ModeKey(CFStringRef mode);

/// Seconds from now to the date.
NSTimeInterval DateIntervalSinceNow(id date, SEL);

/// Guards every run loop's requests and timers and every timer's state.
std::mutex& LoopLock();

/// Lives in the extra bytes of an NSThread object.
struct ThreadInfo
{
    std::thread::id tid;
    bool isMain = false;
    bool ended = false;          // under LoopLock
    CFRunLoopRef loop = nullptr; // retained; made on first use, under LoopLock
    id runLoopObject = nil;      // retained NSRunLoop, made on first use on the thread itself
};
ThreadInfo& InfoOf(id thread);
id CurrentThread();
id MainThread();

/// What each thread keeps: its thread object (made on first use) and its autorelease pools.
struct ThreadState
{
    id thread = nil;
    std::vector<std::pair<id, std::vector<id>>> pools; // (pool object or nil, its objects)
    ~ThreadState();
};
ThreadState& TheThreadState();
/// Releases the objects of every pool of the thread, innermost first.
void DrainAllPools(ThreadState& state);

/// The thread's CF run loop, made when missing (null once the thread ended). Under LoopLock.
CFRunLoopRef LoopOfLocked(ThreadInfo& info);
/// A new run loop, retain count 1.
CFRunLoopRef NewRunLoop();
/// The thread of the loop ended: drops its requests (waiters released) and timers.
void RetireRunLoop(CFRunLoopRef loop);

/// Queues target's sel (with arg when the method takes one) on the thread's run loop.
void QueuePerform(id thread, id target, SEL sel, id arg, bool wait);
/// Sends sel to target, with arg when the method takes an argument.
void SendWithOptionalArgument(id target, SEL sel, id arg);

/// Autorelease pools of the calling thread.
void PushPool(id pool);
void PopPool(id pool);
void AddToPool(id object);

} // namespace OrvexFoundation
