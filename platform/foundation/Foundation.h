#pragma once
// The Foundation subset: NSObject, NSAutoreleasePool, NSThread and NSRunLoop, registered in
// the runtime when the library loads and used through messages ("platform/objc/message.h"):
//
//   NSObject (root class)
//     + alloc                      instance with retain count 1
//     + retain, + release, + autorelease   no-ops on classes
//     - init                       returns self
//     - retain, - release, - autorelease, - retainCount
//     - dealloc                    sent by the last release; frees the object
//     - isKindOfClass: (Class)     BOOL
//     - respondsToSelector: (SEL)  BOOL
//     - performSelector:onThread:withObject:waitUntilDone: (SEL, NSThread*, id, BOOL)
//         queues the send on the thread's run loop (delivered in every mode), receiver and
//         object retained until then; waits for it when asked, and runs it at once when the
//         thread is the caller's own and waiting was asked. A request to a thread that has
//         ended is dropped (a waiter is released).
//   NSAutoreleasePool : NSObject   - init pushes the pool on the thread's stack; - release and
//                                  - drain release its objects (and pools above it)
//   NSThread : NSObject            + currentThread, + mainThread, + isMainThread, - isMainThread
//   NSDate : NSObject              + dateWithTimeIntervalSinceNow: (autoreleased),
//                                  - init (now), - initWithTimeIntervalSinceNow:, - timeIntervalSinceNow,
//                                  - timeIntervalSinceReferenceDate
//   NSRunLoop : NSObject           + currentRunLoop, + mainRunLoop, - getCFRunLoop,
//                                  - runMode:beforeDate: (NSString*, NSDate*) BOOL: runs the
//                                    loop in the mode until the date or the first perform
//                                    request; NO for a nil mode or another thread's loop
//                                  - runUntilDate: (NSDate*) the default mode until the date
//
// Run loops are run for a bounded time: there is no distant future. Modes are the constant
// strings of "CoreFoundation.h" (CFSTR); NSDefaultRunLoopMode is kCFRunLoopDefaultMode.

#include "platform/foundation/CoreFoundation.h"
#include "platform/objc/message.h"

typedef unsigned long NSUInteger;
typedef long NSInteger;
typedef double NSTimeInterval;

// Typed object pointers for signatures; each converts to id.
struct NSObject : objc_object
{
};
struct NSAutoreleasePool : NSObject
{
};
struct NSThread : NSObject
{
};
struct NSRunLoop : NSObject
{
};
struct NSDate : NSObject
{
};
/// Only constant strings (CFSTR) so far.
struct NSString : NSObject
{
};

extern "C" ORVEX_CF_EXPORT NSString* const NSDefaultRunLoopMode;
