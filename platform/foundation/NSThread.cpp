// NSThread: one object per thread, the loading thread being the main thread.

#include <new>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Gives each thread a lazily made NSThread object, cached in thread-local state, with a C++
// ThreadInfo stored in the object's indexed ivars. The main thread's object lives in a
// process-wide record instead, and the thread state's destructor lets go of the others when their
// thread exits.
thread_local ThreadState tState;

struct MainThreadRecord
{
    std::thread::id tid;
    id thread;
};

id NewThreadObject(bool isMain)
{
    id thread = class_createInstance(TheClasses().thread, sizeof(ThreadInfo));
    // The runtime runs no C++ constructor for indexed ivars, so ThreadInfo is built in place here
    // and destroyed by hand in ThreadDealloc.
    ThreadInfo* info = new (object_getIndexedIvars(thread)) ThreadInfo;
    info->tid = std::this_thread::get_id();
    info->isMain = isMain;
    return thread;
}

const MainThreadRecord& MainRecord()
{
    // Whichever thread gets here first is recorded as main.
    static const MainThreadRecord record{std::this_thread::get_id(), NewThreadObject(true)};
    return record;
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
    // Must precede SuperDealloc, which frees the memory holding info.
    info.~ThreadInfo();
    SuperDealloc(self, TheClasses().thread);
}

} // namespace

ThreadState& TheThreadState() { return tState; }

ThreadState::~ThreadState()
{
    // Draining comes before the nil check, so a thread object first created by a dealloc during
    // the drain is still released below.
    DrainAllPools(*this);
    if (thread == nil || InfoOf(thread).isMain)
        return;
    ThreadInfo& info = InfoOf(thread);
    CFRunLoopRef loop;
    {
        // One lock covers both steps, so no other holder of LoopLock can come between marking the
        // end and reading the loop.
        std::lock_guard<std::mutex> guard(LoopLock());
        info.ended = true;
        loop = info.loop;
    }
    if (loop)
        RetireRunLoop(loop);
    // Drops only this thread's reference; if others retain the object, ThreadDealloc runs later.
    Release(thread);
    thread = nil;
}

ThreadInfo& InfoOf(id thread) { return *static_cast<ThreadInfo*>(object_getIndexedIvars(thread)); }

id MainThread() { return MainRecord().thread; }

id CurrentThread()
{
    if (tState.thread == nil)
        tState.thread = std::this_thread::get_id() == MainRecord().tid ? MainThread() : NewThreadObject(false);
    return tState.thread;
}

void MakeThreadClass(Classes& c)
{
    c.thread = NewClass(c.object, "NSThread");
    AddClassMethod(c.thread, "currentThread", objc_imp(ThreadCurrent), "@@:");
    AddClassMethod(c.thread, "mainThread", objc_imp(ThreadMain), "@@:");
    AddClassMethod(c.thread, "isMainThread", objc_imp(ThreadClassIsMain), "c@:");
    AddMethod(c.thread, "isMainThread", objc_imp(ThreadIsMain), "c@:");
    AddMethod(c.thread, "dealloc", objc_imp(ThreadDealloc), "v@:");
    objc_registerClassPair(c.thread);
}

} // namespace OrvexFoundation
