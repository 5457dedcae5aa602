#pragma once
// The Foundation subset, registered in the runtime when the library loads and used through
// messages ("platform/objc/message.h"). Methods marked (autoreleased) need a pool in place.
//
//   NSObject (root class)
//     + alloc                      instance with retain count 1
//     + retain, + release, + autorelease   no-ops on classes
//     - init                       returns self
//     - retain, - release, - autorelease, - retainCount
//     - dealloc                    sent by the last release; frees the object. Sent once:
//                                  retains and releases from within dealloc do not send it again
//     - isKindOfClass: (Class)     BOOL
//     - respondsToSelector: (SEL)  BOOL
//     - isEqual: (id) BOOL, - hash NSUInteger   identity, unless a class says otherwise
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
//   NSString : NSObject            the CFString objects ("CoreFoundation.h"), CFSTR constants
//                                  included; immutable
//     + stringWithUTF8String: (const char*) (autoreleased), - initWithUTF8String: (const char*):
//         nil for null or malformed UTF-8 (the receiver is released)
//     - UTF8String const char*     the string's own text, valid while it lives
//     - length NSUInteger, - characterAtIndex: (NSUInteger) unichar   in UTF-16 code units;
//         an index out of range aborts with a message
//     - isEqualToString: (NSString*) BOOL, - isEqual:, - hash   by content
//   NSNumber : NSObject            the CFNumber and CFBoolean objects; immutable
//     + numberWithInt: (int), + numberWithInteger: (NSInteger), + numberWithFloat: (float),
//     + numberWithDouble: (double), + numberWithBool: (BOOL)  (autoreleased; the booleans are
//         kCFBooleanTrue and kCFBooleanFalse), - initWithInt: ... - initWithBool: likewise
//     - intValue, - integerValue, - floatValue, - doubleValue, - boolValue (C conversions)
//     - isEqualToNumber:, - isEqual:, - hash   by value
//   NSArray : NSObject             an ordered list holding a retain of each object
//     + array, + arrayWithObject: (id), + arrayWithObjects:count: (id const*, NSUInteger)
//         (autoreleased); - initWithObjects:count:
//     - count, - objectAtIndex: (an index out of range aborts), - firstObject, - lastObject
//         (nil when empty), - indexOfObject: (isEqual:), - indexOfObjectIdenticalTo:
//         (NSNotFound when absent), - containsObject:, - copy (a new NSArray, retain count 1)
//   NSMutableArray : NSArray       - addObject:, - insertObject:atIndex:, - removeObjectAtIndex:,
//                                  - removeObject: (every equal one), - removeObjectIdenticalTo:,
//                                  - removeLastObject, - removeAllObjects; nil objects and
//                                  indexes out of range abort with a message
//   NSNotification : NSObject      + notificationWithName:object: (autoreleased),
//                                  - name, - object, - userInfo (always nil)
//   NSNotificationCenter : NSObject
//     + defaultCenter
//     - addObserver:selector:name:object: (id, SEL, NSString*, id)   nil name or object
//         matches any; the observer is not retained, the selector takes the notification
//     - removeObserver: (id), - removeObserver:name:object:   nil name or object matches any
//     - postNotification: (NSNotification*), - postNotificationName:object: (NSString*, id)
//         synchronous, on the calling thread, to the observers registered when the post began
//         and still registered when their turn comes, in the order they were added
//
// Run loops are run for a bounded time: there is no distant future. Modes are strings
// (NSDefaultRunLoopMode is kCFRunLoopDefaultMode) matched by their text.

#include "platform/foundation/CoreFoundation.h"
#include "platform/objc/message.h"

typedef unsigned long NSUInteger;
typedef long NSInteger;
typedef double NSTimeInterval;
typedef unsigned short unichar;

enum : NSInteger
{
    NSNotFound = 0x7fffffffffffffffL
};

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
struct NSString : NSObject
{
};
struct NSNumber : NSObject
{
};
struct NSArray : NSObject
{
};
struct NSMutableArray : NSArray
{
};
struct NSNotification : NSObject
{
};
struct NSNotificationCenter : NSObject
{
};

extern "C" ORVEX_CF_EXPORT NSString* const NSDefaultRunLoopMode;
/// The mode of modal windows and panels: default-mode timers do not fire in it.
extern "C" ORVEX_CF_EXPORT NSString* const NSModalPanelRunLoopMode;
/// The mode of mouse-tracking loops: default-mode timers do not fire in it.
extern "C" ORVEX_CF_EXPORT NSString* const NSEventTrackingRunLoopMode;
