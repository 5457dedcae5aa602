// NSRunLoop: the Foundation face of a thread's CF run loop, held in its extra bytes.

#include <cstdio>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Wraps each thread's Core Foundation run loop in one object, made on first use and kept in the
// thread's info. The wrapper retains the loop in its extra bytes and passes runs on to
// CFRunLoopRunInMode. A run is accepted only on the calling thread's own loop. The main thread's
// wrapper is made at load time, so other threads find it ready.
CFRunLoopRef& CFLoopOf(id runLoop) { return *static_cast<CFRunLoopRef*>(object_getIndexedIvars(runLoop)); }

id RunLoopObjectOf(id thread)
{
    // The wrapper field is read and set without a lock, which holds because a thread makes its own
    // wrapper and the main one exists from load. Only the CF loop needs LoopLock.
    ThreadInfo& info = InfoOf(thread);
    if (info.runLoopObject == nil)
    {
        CFRunLoopRef loop;
        {
            std::lock_guard<std::mutex> guard(LoopLock());
            loop = LoopOfLocked(info);
        }
        // The thread has ended and gets no new loop, so there is nothing to wrap.
        if (loop == nullptr)
            return nil;
        id object = class_createInstance(TheClasses().runLoopObject, sizeof(CFRunLoopRef));
        // This retain is balanced by the release in RunLoopDealloc.
        CFLoopOf(object) = static_cast<CFRunLoopRef>(const_cast<void*>(CFRetain(loop)));
        info.runLoopObject = object;
    }
    return info.runLoopObject;
}

// The loading thread is the main thread. Its run loop is made here, before any other thread
// can ask for it.
[[maybe_unused]] const bool gMainThreadKnown = RunLoopObjectOf(MainThread()) != nil;

id RunLoopCurrent(id, SEL) { return RunLoopObjectOf(CurrentThread()); }

id RunLoopMain(id, SEL) { return RunLoopObjectOf(MainThread()); }

// The loop is not retained for the caller; it belongs to the wrapper.
CFRunLoopRef RunLoopGetCF(id self, SEL) { return CFLoopOf(self); }

void RunLoopDealloc(id self, SEL)
{
    CFRelease(CFLoopOf(self));
    SuperDealloc(self, TheClasses().runLoopObject);
}

BOOL RunLoopRunModeBeforeDate(id self, SEL, id mode, id date)
{
    if (mode == nil || self != RunLoopObjectOf(CurrentThread()))
    {
        std::fprintf(stderr, "Foundation: runMode:beforeDate: needs a mode and the calling thread's own run loop\n");
        return NO;
    }
    // A missing date counts as now, giving a run of 0 seconds.
    const NSTimeInterval seconds = date ? DateIntervalSinceNow(date, nullptr) : 0;
    // The true makes the run return after one source is handled. Its result is not looked at, so
    // YES only says that the arguments were accepted.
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
    // With false the run goes on after a source is handled, until the time is up or the loop is
    // stopped or has nothing left to wait for.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, date ? DateIntervalSinceNow(date, nullptr) : 0, false);
}

} // namespace

void MakeRunLoopObjectClass(Classes& c)
{
    // There is no alloc of its own here: only RunLoopObjectOf reserves the extra bytes that
    // CFLoopOf reads.
    c.runLoopObject = NewClass(c.object, "NSRunLoop");
    AddClassMethod(c.runLoopObject, "currentRunLoop", objc_imp(RunLoopCurrent), "@@:");
    AddClassMethod(c.runLoopObject, "mainRunLoop", objc_imp(RunLoopMain), "@@:");
    AddMethod(c.runLoopObject, "getCFRunLoop", objc_imp(RunLoopGetCF), "^{__CFRunLoop=}@:");
    AddMethod(c.runLoopObject, "dealloc", objc_imp(RunLoopDealloc), "v@:");
    AddMethod(c.runLoopObject, "runMode:beforeDate:", objc_imp(RunLoopRunModeBeforeDate), "c@:@@");
    AddMethod(c.runLoopObject, "runUntilDate:", objc_imp(RunLoopRunUntilDate), "v@:@");
    objc_registerClassPair(c.runLoopObject);
}

} // namespace OrvexFoundation

// The same object: Foundation and Core Foundation share their strings.
NSString* const NSDefaultRunLoopMode =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("kCFRunLoopDefaultMode")));
// Set by code that runs at load, so static initialisers in other source files cannot count on
// these constants being ready.
NSString* const NSModalPanelRunLoopMode =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("NSModalPanelRunLoopMode")));
NSString* const NSEventTrackingRunLoopMode =
    reinterpret_cast<NSString*>(const_cast<OrvexCFString*>(CFStringMakeConstantString("NSEventTrackingRunLoopMode")));
