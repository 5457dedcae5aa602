// NSObject: the root class, its reference count and perform-on-thread.

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "platform/foundation/FoundationPrivate.h"
#include "platform/foundation/FoundationTesting.h"

namespace OrvexFoundation {
namespace {

// Gives the root class its atomic reference count, identity-based equality and the sending of a
// selector to a chosen thread. The last release marks the count as deallocating and sends dealloc,
// which subclasses extend and which ends in disposing of the memory. A perform either runs
// directly on the calling thread or goes to the target thread's run loop queue. This flag, shared
// by all threads, turns every later perform into a waiting one.
std::atomic<bool> gPerformsRunBeforeReturning{false};

// Retains beyond the first, so that a zero-filled instance has a count of one.
ptrdiff_t gRetainOffset = 0;

// The count of an object whose dealloc has begun: retains and releases from its dealloc move it
// a little and never back to the last release.
constexpr intptr_t kDeallocating = INTPTR_MIN / 2;

intptr_t* RetainsOf(id self) { return reinterpret_cast<intptr_t*>(reinterpret_cast<char*>(self) + gRetainOffset); }

id ClassAlloc(id self, SEL) { return class_createInstance(static_cast<Class>(self), 0); }

// Relaxed order is enough: the caller already holds a reference, so the object cannot go away
// during the increment.
id ObjectRetain(id self, SEL)
{
    __atomic_fetch_add(RetainsOf(self), 1, __ATOMIC_RELAXED);
    return self;
}

void ObjectRelease(id self, SEL)
{
    // Zero extra retains means this is the last release. If the exchange fails, expected receives
    // the count found: for an object retained once more it is 1, and the subtraction below brings
    // it to 0 without dealloc.
    intptr_t expected = 0;
    if (__atomic_compare_exchange_n(RetainsOf(self), &expected, kDeallocating, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE))
    {
        objc_msgSend(self, TheClasses().dealloc);
        return;
    }
    if (expected < 0)
        return; // being deallocated
    // Another thread may take the count to 0 meanwhile: that release is then the last one.
    if (__atomic_fetch_sub(RetainsOf(self), 1, __ATOMIC_ACQ_REL) == 0)
    {
        // Reached when two threads both saw 1: the first subtraction finds 1, the second finds 0
        // and leaves -1. The second one then marks the object and deallocates it.
        __atomic_store_n(RetainsOf(self), kDeallocating, __ATOMIC_RELEASE);
        objc_msgSend(self, TheClasses().dealloc);
    }
}

// Adds the first reference, which is not stored: a stored 0 gives 1 and a stored 2 gives 3. During
// dealloc the answer is 1 rather than a huge number.
NSUInteger ObjectRetainCount(id self, SEL)
{
    const intptr_t retains = __atomic_load_n(RetainsOf(self), __ATOMIC_RELAXED);
    return retains < 0 ? 1 : NSUInteger(retains + 1);
}

id ObjectAutorelease(id self, SEL)
{
    AddToPool(self);
    return self;
}

// The end of every dealloc chain; the object's memory must not be used afterwards.
void ObjectDealloc(id self, SEL) { object_dispose(self); }

BOOL ObjectIsKindOfClass(id self, SEL, Class cls) { return IsKindOf(self, cls) ? YES : NO; }

BOOL ObjectIsEqual(id self, SEL, id other) { return self == other ? YES : NO; }

// Goes with isEqual: above. A subclass that compares by content must replace both, so that equal
// objects have equal hashes.
NSUInteger ObjectHash(id self, SEL) { return NSUInteger(reinterpret_cast<uintptr_t>(self)); }

BOOL ObjectRespondsToSelector(id self, SEL, SEL sel) { return class_respondsToSelector(object_getClass(self), sel); }

void ObjectPerformOnThread(id self, SEL, SEL sel, id thread, id arg, BOOL wait)
{
    if (thread == nil || !IsKindOf(thread, TheClasses().thread))
    {
        std::fprintf(stderr, "Foundation: performSelector:onThread: \"%s\" without an NSThread: not sent\n",
                     sel_getName(sel));
        return;
    }
    if (gPerformsRunBeforeReturning.load(std::memory_order_relaxed))
        wait = YES;
    // Waiting for a queued call on one's own thread would block the very thread that has to run
    // it, so it is sent directly. Without wait, a call to one's own thread is queued like any
    // other.
    if (wait && thread == CurrentThread())
    {
        SendWithOptionalArgument(self, sel, arg);
        return;
    }
    QueuePerform(thread, self, sel, arg, wait != NO);
}

} // namespace

void MakeImmortal(id object)
{
    // Far above any count that retains can reach; releases only ever take it down a little.
    __atomic_store_n(RetainsOf(object), intptr_t(1) << 60, __ATOMIC_RELAXED);
}

bool IsKindOf(id object, Class cls)
{
    for (Class c = object_getClass(object); c != Nil; c = class_getSuperclass(c))
        if (c == cls)
            return true;
    return false;
}

void SendWithOptionalArgument(id target, SEL sel, id arg)
{
    // The argument count includes self and the selector, so 2 means the method takes none of its
    // own; one with a single parameter has 3.
    Method method = class_getInstanceMethod(object_getClass(target), sel);
    if (method != nullptr && method_getNumberOfArguments(method) <= 2)
        objc_msgSend(target, sel);
    else
        objc_msgSend(target, sel, arg); // an unknown selector is reported here
}

void MakeObjectClass(Classes& c)
{
    c.object = NewClass(Nil, "NSObject");
    class_addIvar(c.object, "_retainsBeyondFirst", sizeof(intptr_t), 3, "q");
    AddClassMethod(c.object, "alloc", objc_imp(ClassAlloc), "@@:");
    // Class objects can be stored in arrays and pools like instances, so reference counting sent
    // to a class does nothing.
    AddClassMethod(c.object, "retain", objc_imp(ReturnSelf), "@@:");
    AddClassMethod(c.object, "release", objc_imp(DoNothing), "v@:");
    AddClassMethod(c.object, "autorelease", objc_imp(ReturnSelf), "@@:");
    AddMethod(c.object, "init", objc_imp(ReturnSelf), "@@:");
    AddMethod(c.object, "retain", objc_imp(ObjectRetain), "@@:");
    AddMethod(c.object, "release", objc_imp(ObjectRelease), "v@:");
    AddMethod(c.object, "retainCount", objc_imp(ObjectRetainCount), "Q@:");
    AddMethod(c.object, "autorelease", objc_imp(ObjectAutorelease), "@@:");
    AddMethod(c.object, "dealloc", objc_imp(ObjectDealloc), "v@:");
    AddMethod(c.object, "isKindOfClass:", objc_imp(ObjectIsKindOfClass), "c@:#");
    AddMethod(c.object, "isEqual:", objc_imp(ObjectIsEqual), "c@:@");
    AddMethod(c.object, "hash", objc_imp(ObjectHash), "Q@:");
    AddMethod(c.object, "respondsToSelector:", objc_imp(ObjectRespondsToSelector), "c@::");
    AddMethod(c.object, "performSelector:onThread:withObject:waitUntilDone:", objc_imp(ObjectPerformOnThread),
              "v@::@@c");
    objc_registerClassPair(c.object);
    // Until this is set, RetainsOf would address the start of the object, so no instance may be
    // retained or released earlier.
    gRetainOffset = ivar_getOffset(class_getInstanceVariable(c.object, "_retainsBeyondFirst"));
}

} // namespace OrvexFoundation

// Affects performs that start after the change is seen; calls already queued keep the wait they
// were queued with.
void OrvexSetPerformsRunBeforeReturning(bool on)
{
    OrvexFoundation::gPerformsRunBeforeReturning.store(on, std::memory_order_relaxed);
}
