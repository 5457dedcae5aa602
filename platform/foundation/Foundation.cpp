// NSObject, NSAutoreleasePool, NSThread and NSRunLoop.

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Retains beyond the first, so that a zero-filled instance has a count of one.
ptrdiff_t gRetainOffset = 0;

intptr_t* RetainsOf(id self) { return reinterpret_cast<intptr_t*>(reinterpret_cast<char*>(self) + gRetainOffset); }

// NSObject

id ClassAlloc(id self, SEL) { return class_createInstance(static_cast<Class>(self), 0); }

id ReturnSelf(id self, SEL) { return self; }

void DoNothing(id, SEL) {}

id ObjectRetain(id self, SEL)
{
    __atomic_fetch_add(RetainsOf(self), 1, __ATOMIC_RELAXED);
    return self;
}

void ObjectRelease(id self, SEL)
{
    if (__atomic_fetch_sub(RetainsOf(self), 1, __ATOMIC_ACQ_REL) == 0)
        objc_msgSend(self, TheClasses().dealloc);
}

NSUInteger ObjectRetainCount(id self, SEL)
{
    return NSUInteger(__atomic_load_n(RetainsOf(self), __ATOMIC_RELAXED) + 1);
}

id ObjectAutorelease(id self, SEL)
{
    AddToPool(self);
    return self;
}

void ObjectDealloc(id self, SEL) { object_dispose(self); }

BOOL ObjectIsKindOfClass(id self, SEL, Class cls)
{
    for (Class c = object_getClass(self); c != Nil; c = class_getSuperclass(c))
        if (c == cls)
            return YES;
    return NO;
}

BOOL ObjectRespondsToSelector(id self, SEL, SEL sel) { return class_respondsToSelector(object_getClass(self), sel); }

void ObjectPerformOnThread(id self, SEL, SEL sel, id thread, id arg, BOOL wait)
{
    if (thread == nil || !ObjectIsKindOfClass(thread, nullptr, TheClasses().thread))
    {
        std::fprintf(stderr, "Foundation: performSelector:onThread: \"%s\" without an NSThread: not sent\n",
                     sel_getName(sel));
        return;
    }
    if (wait && thread == CurrentThread())
    {
        SendWithOptionalArgument(self, sel, arg);
        return;
    }
    QueuePerform(thread, self, sel, arg, wait != NO);
}

// NSAutoreleasePool

id PoolInit(id self, SEL)
{
    PushPool(self);
    return self;
}

void PoolRelease(id self, SEL)
{
    PopPool(self);
    objc_msgSend(self, TheClasses().dealloc);
}

// NSThread

struct ThreadState
{
    id thread = nil;
    std::vector<std::pair<id, std::vector<id>>> pools; // (pool object or nil, its objects)
    ~ThreadState();
};
thread_local ThreadState tState;

struct MainThreadRecord
{
    std::thread::id tid;
    id thread;
};

id NewThreadObject(bool isMain)
{
    id thread = class_createInstance(TheClasses().thread, sizeof(ThreadInfo));
    ThreadInfo* info = new (object_getIndexedIvars(thread)) ThreadInfo;
    info->tid = std::this_thread::get_id();
    info->isMain = isMain;
    return thread;
}

const MainThreadRecord& MainRecord()
{
    static const MainThreadRecord record{std::this_thread::get_id(), NewThreadObject(true)};
    return record;
}

void DrainFrame(std::vector<id>& objects)
{
    // Releasing may autorelease more objects into the same frame.
    while (!objects.empty())
    {
        std::vector<id> batch;
        batch.swap(objects);
        for (id object : batch)
            Release(object);
    }
}

ThreadState::~ThreadState()
{
    while (!pools.empty())
    {
        DrainFrame(pools.back().second);
        pools.pop_back();
    }
    if (thread == nil || InfoOf(thread).isMain)
        return;
    ThreadInfo& info = InfoOf(thread);
    CFRunLoopRef loop;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        info.ended = true;
        loop = info.loop;
    }
    if (loop)
        RetireRunLoop(loop);
    Release(thread);
    thread = nil;
}

id ThreadCurrent(id, SEL) { return CurrentThread(); }

id ThreadMain(id, SEL) { return MainThread(); }

BOOL ThreadClassIsMain(id, SEL) { return CurrentThread() == MainThread(); }

BOOL ThreadIsMain(id self, SEL) { return InfoOf(self).isMain; }

void ThreadDealloc(id self, SEL)
{
    ThreadInfo& info = InfoOf(self);
    if (info.runLoopObject)
        Release(info.runLoopObject);
    if (info.loop)
        CFRelease(info.loop);
    info.~ThreadInfo();
    SuperDealloc(self, TheClasses().thread);
}

// NSRunLoop: holds its CF run loop in its extra bytes.

CFRunLoopRef& CFLoopOf(id runLoop) { return *static_cast<CFRunLoopRef*>(object_getIndexedIvars(runLoop)); }

id RunLoopObjectOf(id thread)
{
    ThreadInfo& info = InfoOf(thread);
    if (info.runLoopObject == nil)
    {
        CFRunLoopRef loop;
        {
            std::lock_guard<std::mutex> guard(LoopLock());
            loop = LoopOfLocked(info);
        }
        if (loop == nullptr)
            return nil;
        id object = class_createInstance(TheClasses().runLoopObject, sizeof(CFRunLoopRef));
        CFLoopOf(object) = static_cast<CFRunLoopRef>(const_cast<void*>(CFRetain(loop)));
        info.runLoopObject = object;
    }
    return info.runLoopObject;
}

// The loading thread is the main thread. Its run loop is made here, before any other thread
// can ask for it.
[[maybe_unused]] const bool gMainThreadKnown = RunLoopObjectOf(MainRecord().thread) != nil;

id RunLoopCurrent(id, SEL) { return RunLoopObjectOf(CurrentThread()); }

id RunLoopMain(id, SEL) { return RunLoopObjectOf(MainThread()); }

CFRunLoopRef RunLoopGetCF(id self, SEL) { return CFLoopOf(self); }

void RunLoopDealloc(id self, SEL)
{
    CFRelease(CFLoopOf(self));
    SuperDealloc(self, TheClasses().runLoopObject);
}

// NSDate: a CFAbsoluteTime in its extra bytes.

CFAbsoluteTime& TimeOf(id date) { return *static_cast<CFAbsoluteTime*>(object_getIndexedIvars(date)); }

id DateInitSinceNow(id self, SEL, NSTimeInterval interval)
{
    TimeOf(self) = CFAbsoluteTimeGetCurrent() + interval;
    return self;
}

id DateInitNow(id self, SEL) { return DateInitSinceNow(self, nullptr, 0); }

id DateSinceNow(id, SEL, NSTimeInterval interval)
{
    id date = class_createInstance(TheClasses().date, sizeof(CFAbsoluteTime));
    DateInitSinceNow(date, nullptr, interval);
    return ObjectAutorelease(date, nullptr);
}

id DateAlloc(id, SEL) { return class_createInstance(TheClasses().date, sizeof(CFAbsoluteTime)); }

NSTimeInterval DateIntervalSinceNow(id self, SEL) { return TimeOf(self) - CFAbsoluteTimeGetCurrent(); }

NSTimeInterval DateSinceReferenceDate(id self, SEL) { return TimeOf(self); }

BOOL RunLoopRunModeBeforeDate(id self, SEL, id mode, id date)
{
    if (mode == nil || self != RunLoopObjectOf(CurrentThread()))
    {
        std::fprintf(stderr, "Foundation: runMode:beforeDate: needs a mode and the calling thread's own run loop\n");
        return NO;
    }
    const NSTimeInterval seconds = date ? DateIntervalSinceNow(date, nullptr) : 0;
    CFRunLoopRunInMode(reinterpret_cast<CFStringRef>(mode), seconds, true);
    return YES;
}

void RunLoopRunUntilDate(id self, SEL, id date)
{
    if (self != RunLoopObjectOf(CurrentThread()))
    {
        std::fprintf(stderr, "Foundation: runUntilDate: needs the calling thread's own run loop\n");
        return;
    }
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, date ? DateIntervalSinceNow(date, nullptr) : 0, false);
}

// Making the classes.

void Add(Class cls, const char* selector, IMP imp, const char* types)
{
    class_addMethod(cls, sel_registerName(selector), imp, types);
}

void AddClassMethod(Class cls, const char* selector, IMP imp, const char* types)
{
    class_addMethod(object_getClass(cls), sel_registerName(selector), imp, types);
}

Classes MakeClasses()
{
    Classes c{};
    c.retain = sel_registerName("retain");
    c.release = sel_registerName("release");
    c.dealloc = sel_registerName("dealloc");
    c.retainCount = sel_registerName("retainCount");

    c.object = NewClass(Nil, "NSObject");
    class_addIvar(c.object, "_retainsBeyondFirst", sizeof(intptr_t), 3, "q");
    AddClassMethod(c.object, "alloc", objc_imp(ClassAlloc), "@@:");
    AddClassMethod(c.object, "retain", objc_imp(ReturnSelf), "@@:");
    AddClassMethod(c.object, "release", objc_imp(DoNothing), "v@:");
    AddClassMethod(c.object, "autorelease", objc_imp(ReturnSelf), "@@:");
    Add(c.object, "init", objc_imp(ReturnSelf), "@@:");
    Add(c.object, "retain", objc_imp(ObjectRetain), "@@:");
    Add(c.object, "release", objc_imp(ObjectRelease), "v@:");
    Add(c.object, "retainCount", objc_imp(ObjectRetainCount), "Q@:");
    Add(c.object, "autorelease", objc_imp(ObjectAutorelease), "@@:");
    Add(c.object, "dealloc", objc_imp(ObjectDealloc), "v@:");
    Add(c.object, "isKindOfClass:", objc_imp(ObjectIsKindOfClass), "c@:#");
    Add(c.object, "respondsToSelector:", objc_imp(ObjectRespondsToSelector), "c@::");
    Add(c.object, "performSelector:onThread:withObject:waitUntilDone:", objc_imp(ObjectPerformOnThread), "v@::@@c");
    objc_registerClassPair(c.object);
    gRetainOffset = ivar_getOffset(class_getInstanceVariable(c.object, "_retainsBeyondFirst"));

    c.pool = NewClass(c.object, "NSAutoreleasePool");
    Add(c.pool, "init", objc_imp(PoolInit), "@@:");
    Add(c.pool, "release", objc_imp(PoolRelease), "v@:");
    Add(c.pool, "drain", objc_imp(PoolRelease), "v@:");
    objc_registerClassPair(c.pool);

    c.thread = NewClass(c.object, "NSThread");
    AddClassMethod(c.thread, "currentThread", objc_imp(ThreadCurrent), "@@:");
    AddClassMethod(c.thread, "mainThread", objc_imp(ThreadMain), "@@:");
    AddClassMethod(c.thread, "isMainThread", objc_imp(ThreadClassIsMain), "c@:");
    Add(c.thread, "isMainThread", objc_imp(ThreadIsMain), "c@:");
    Add(c.thread, "dealloc", objc_imp(ThreadDealloc), "v@:");
    objc_registerClassPair(c.thread);

    c.runLoopObject = NewClass(c.object, "NSRunLoop");
    AddClassMethod(c.runLoopObject, "currentRunLoop", objc_imp(RunLoopCurrent), "@@:");
    AddClassMethod(c.runLoopObject, "mainRunLoop", objc_imp(RunLoopMain), "@@:");
    Add(c.runLoopObject, "getCFRunLoop", objc_imp(RunLoopGetCF), "^{__CFRunLoop=}@:");
    Add(c.runLoopObject, "dealloc", objc_imp(RunLoopDealloc), "v@:");
    Add(c.runLoopObject, "runMode:beforeDate:", objc_imp(RunLoopRunModeBeforeDate), "c@:@@");
    Add(c.runLoopObject, "runUntilDate:", objc_imp(RunLoopRunUntilDate), "v@:@");
    objc_registerClassPair(c.runLoopObject);

    c.date = NewClass(c.object, "NSDate");
    AddClassMethod(c.date, "alloc", objc_imp(DateAlloc), "@@:");
    AddClassMethod(c.date, "dateWithTimeIntervalSinceNow:", objc_imp(DateSinceNow), "@@:d");
    Add(c.date, "init", objc_imp(DateInitNow), "@@:");
    Add(c.date, "initWithTimeIntervalSinceNow:", objc_imp(DateInitSinceNow), "@@:d");
    Add(c.date, "timeIntervalSinceNow", objc_imp(DateIntervalSinceNow), "d@:");
    Add(c.date, "timeIntervalSinceReferenceDate", objc_imp(DateSinceReferenceDate), "d@:");
    objc_registerClassPair(c.date);

    MakeCoreFoundationClasses(c);
    return c;
}

} // namespace

const Classes& TheClasses()
{
    static const Classes classes = MakeClasses();
    return classes;
}

void SuperDealloc(id self, Class cls)
{
    objc_super super{self, class_getSuperclass(cls)};
    objc_msgSendSuper(&super, TheClasses().dealloc);
}

ThreadInfo& InfoOf(id thread) { return *static_cast<ThreadInfo*>(object_getIndexedIvars(thread)); }

id MainThread() { return MainRecord().thread; }

id CurrentThread()
{
    if (tState.thread == nil)
        tState.thread = std::this_thread::get_id() == MainRecord().tid ? MainThread() : NewThreadObject(false);
    return tState.thread;
}

void SendWithOptionalArgument(id target, SEL sel, id arg)
{
    Method method = class_getInstanceMethod(object_getClass(target), sel);
    if (method != nullptr && method_getNumberOfArguments(method) <= 2)
        objc_msgSend(target, sel);
    else
        objc_msgSend(target, sel, arg); // an unknown selector is reported here
}

void PushPool(id pool) { tState.pools.emplace_back(pool, std::vector<id>()); }

void PopPool(id pool)
{
    auto& pools = tState.pools;
    size_t index = pools.size();
    while (index > 0 && pools[index - 1].first != pool)
        --index;
    if (index == 0)
    {
        std::fprintf(stderr, "Foundation: autorelease pool %p is not on this thread's stack\n",
                     static_cast<void*>(pool));
        return;
    }
    while (pools.size() >= index)
    {
        DrainFrame(pools.back().second);
        id above = pools.back().first;
        pools.pop_back();
        // Pools above the one released go with it.
        if (above != nil && above != pool)
            objc_msgSend(above, TheClasses().dealloc);
    }
}

void AddToPool(id object)
{
    if (tState.pools.empty())
    {
        std::fprintf(stderr, "Foundation: %p of class %s autoreleased with no pool in place: it leaks\n",
                     static_cast<void*>(object), object_getClassName(object));
        return;
    }
    tState.pools.back().second.push_back(object);
}

} // namespace OrvexFoundation
