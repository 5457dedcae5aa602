#pragma once
// The Core Foundation subset: reference counts, constant strings for run-loop modes, run
// loops and run-loop timers, absolute time. Every CF object here is an object of the runtime,
// so CFRetain/CFRelease and retain/release are the same count.

#include <cstdint>

#include "platform/objc/runtime.h"

#define ORVEX_CF_EXPORT __attribute__((visibility("default")))

typedef const void* CFTypeRef;
typedef long CFIndex;
typedef unsigned long CFOptionFlags;
typedef unsigned char Boolean;
typedef int32_t SInt32;
typedef double CFTimeInterval;
/// Seconds since 1 January 2001, 00:00 UTC.
typedef CFTimeInterval CFAbsoluteTime;

struct OrvexCFAllocator;
struct OrvexCFString;
struct OrvexCFRunLoop;
struct OrvexCFRunLoopTimer;
typedef const struct OrvexCFAllocator* CFAllocatorRef;
typedef const struct OrvexCFString* CFStringRef;
typedef struct OrvexCFRunLoop* CFRunLoopRef;
typedef struct OrvexCFRunLoopTimer* CFRunLoopTimerRef;

#define kCFAllocatorDefault ((CFAllocatorRef) nullptr)

/// A constant string: the same object for the same text, never freed.
#define CFSTR(text) CFStringMakeConstantString("" text "")

typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

/// How a timer holds its info pointer; every callback may be null.
struct CFRunLoopTimerContext
{
    CFIndex version; ///< 0
    void* info;
    const void* (*retain)(const void* info);
    void (*release)(const void* info);
    CFStringRef (*copyDescription)(const void* info);
};

/// Results of CFRunLoopRunInMode.
enum : SInt32
{
    kCFRunLoopRunFinished = 1, ///< not given here: a run always lasts until one of the others
    kCFRunLoopRunStopped = 2,
    kCFRunLoopRunTimedOut = 3,
    kCFRunLoopRunHandledSource = 4,
};

extern "C" {

/// The default run-loop mode, CFSTR("kCFRunLoopDefaultMode").
ORVEX_CF_EXPORT extern const CFStringRef kCFRunLoopDefaultMode;

ORVEX_CF_EXPORT CFStringRef CFStringMakeConstantString(const char* text);
/// The text of a constant string.
ORVEX_CF_EXPORT const char* CFStringGetCStringPtr(CFStringRef string, uint32_t encoding);

// Reference counts. CFRelease of null is a fault and aborts with a message.
ORVEX_CF_EXPORT CFTypeRef CFRetain(CFTypeRef object);
ORVEX_CF_EXPORT void CFRelease(CFTypeRef object);
ORVEX_CF_EXPORT CFIndex CFGetRetainCount(CFTypeRef object);

ORVEX_CF_EXPORT CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);

// Run loops: one per thread, made on first use, not retained for the caller.

/// [any-thread] The run loop of the calling thread.
ORVEX_CF_EXPORT CFRunLoopRef CFRunLoopGetCurrent(void);
/// [any-thread] The run loop of the main thread.
ORVEX_CF_EXPORT CFRunLoopRef CFRunLoopGetMain(void);
/// Runs the calling thread's loop in mode for at most seconds (one pass for 0 or less):
/// fires the due timers of that mode and delivers perform requests (those run in every mode).
/// Returns kCFRunLoopRunHandledSource after the first perform request when
/// returnAfterSourceHandled is true, kCFRunLoopRunStopped after CFRunLoopStop, else
/// kCFRunLoopRunTimedOut at the deadline. Runs nest (a callback may run the loop again).
ORVEX_CF_EXPORT SInt32 CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
/// [any-thread] Ends the innermost running CFRunLoopRunInMode of that loop; nothing when the
/// loop is not running.
ORVEX_CF_EXPORT void CFRunLoopStop(CFRunLoopRef loop);

// Run-loop timers. A timer belongs to at most one run loop and fires only while that loop
// runs in one of the modes it was added to. interval 0 makes a one-shot timer, invalidated
// after it fired. The callback runs on the loop's thread inside an autorelease pool.

ORVEX_CF_EXPORT CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate,
                                                       CFTimeInterval interval, CFOptionFlags flags, CFIndex order,
                                                       CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context);
/// The loop retains the timer while it is in a mode.
ORVEX_CF_EXPORT void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
ORVEX_CF_EXPORT void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
ORVEX_CF_EXPORT Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
/// Removes the timer from every mode of its loop; it never fires again.
ORVEX_CF_EXPORT void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
ORVEX_CF_EXPORT Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
ORVEX_CF_EXPORT CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);

} // extern "C"
