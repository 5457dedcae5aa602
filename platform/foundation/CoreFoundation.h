#pragma once
// The Core Foundation subset: reference counts, strings, numbers and booleans, run loops and
// run-loop timers, absolute time. Every CF object here is an object of the runtime, so
// CFRetain/CFRelease and retain/release are the same count; a CFString is an NSString and a
// CFNumber or CFBoolean an NSNumber ("Foundation.h").

#include <cstdint>

#include "platform/objc/runtime.h"

#define ORVEX_CF_EXPORT __attribute__((visibility("default")))

typedef const void* CFTypeRef;
typedef long CFIndex;
typedef unsigned long CFOptionFlags;
typedef unsigned char Boolean;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef unsigned long CFHashCode;
typedef double CFTimeInterval;
/// Seconds since 1 January 2001, 00:00 UTC.
typedef CFTimeInterval CFAbsoluteTime;

struct OrvexCFAllocator;
struct OrvexCFString;
struct OrvexCFNumber;
struct OrvexCFRunLoop;
struct OrvexCFRunLoopTimer;
typedef const struct OrvexCFAllocator* CFAllocatorRef;
typedef const struct OrvexCFString* CFStringRef;
typedef const struct OrvexCFNumber* CFNumberRef;
/// CFBooleans are the two constant numbers kCFBooleanTrue and kCFBooleanFalse.
typedef CFNumberRef CFBooleanRef;
typedef struct OrvexCFRunLoop* CFRunLoopRef;
typedef struct OrvexCFRunLoopTimer* CFRunLoopTimerRef;

#define kCFAllocatorDefault ((CFAllocatorRef) nullptr)

/// A constant string: the same object for the same text, never freed.
#define CFSTR(text) CFStringMakeConstantString("" text "")

typedef UInt32 CFStringEncoding;
enum : CFStringEncoding
{
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100,
};

typedef CFIndex CFNumberType;
enum : CFNumberType
{
    kCFNumberSInt8Type = 1,
    kCFNumberSInt16Type = 2,
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat32Type = 5,
    kCFNumberFloat64Type = 6,
    kCFNumberCharType = 7,
    kCFNumberShortType = 8,
    kCFNumberIntType = 9,
    kCFNumberLongType = 10,
    kCFNumberLongLongType = 11,
    kCFNumberFloatType = 12,
    kCFNumberDoubleType = 13,
    kCFNumberCFIndexType = 14,
    kCFNumberNSIntegerType = 15,
    kCFNumberCGFloatType = 16, ///< float here, as CGFloat is
};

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
/// The common modes, CFSTR("kCFRunLoopCommonModes"): a timer added in it fires in each common
/// mode, which are the default mode, NSModalPanelRunLoopMode and NSEventTrackingRunLoopMode
/// (those AppKit marks common); it is no mode to run a loop in.
ORVEX_CF_EXPORT extern const CFStringRef kCFRunLoopCommonModes;

// Reference counts. CFRelease of null is a fault and aborts with a message.
ORVEX_CF_EXPORT CFTypeRef CFRetain(CFTypeRef object);
ORVEX_CF_EXPORT void CFRelease(CFTypeRef object);
ORVEX_CF_EXPORT CFIndex CFGetRetainCount(CFTypeRef object);
/// isEqual: of the two objects; false when either is null.
ORVEX_CF_EXPORT Boolean CFEqual(CFTypeRef a, CFTypeRef b);
/// hash of the object (equal objects hash alike); 0 for null.
ORVEX_CF_EXPORT CFHashCode CFHash(CFTypeRef object);

// Strings: immutable Unicode text, kept as UTF-8 and measured in UTF-16 code units. The
// encodings are kCFStringEncodingUTF8 and kCFStringEncodingASCII; any other gives null/false.

/// The constant string of CFSTR: one object per text, never freed.
ORVEX_CF_EXPORT CFStringRef CFStringMakeConstantString(const char* text);
/// A new string (retain count 1) from NUL-terminated text; null for null text, for text
/// that is not valid in the encoding (malformed UTF-8, bytes above 127 in ASCII) or for
/// another encoding.
ORVEX_CF_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                      CFStringEncoding encoding);
/// Copies the text with its NUL into buffer. False, with buffer[0] = 0 when bufferSize > 0,
/// when it does not fit, the string is null or the text cannot be given in the encoding.
ORVEX_CF_EXPORT Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                                           CFStringEncoding encoding);
/// The string's own NUL-terminated text, valid while the string lives; null when the string
/// is null or the text cannot be given in the encoding.
ORVEX_CF_EXPORT const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);
/// Length in UTF-16 code units (a character outside the BMP counts 2); 0 for null.
ORVEX_CF_EXPORT CFIndex CFStringGetLength(CFStringRef string);

// Numbers and booleans.

/// A new number (retain count 1) holding *value read as theType; null for an unknown type or
/// a null value pointer.
ORVEX_CF_EXPORT CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* value);
/// Stores the number converted to theType in *value. False when the conversion loses
/// information (a fraction, a value out of range), the number or pointer is null or the type
/// is unknown; the converted value is still stored then, unless nothing can be.
ORVEX_CF_EXPORT Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* value);
/// The type the number was made with (kCFNumberCharType for a boolean).
ORVEX_CF_EXPORT CFNumberType CFNumberGetType(CFNumberRef number);
ORVEX_CF_EXPORT Boolean CFNumberIsFloatType(CFNumberRef number);
ORVEX_CF_EXPORT extern const CFBooleanRef kCFBooleanTrue;
ORVEX_CF_EXPORT extern const CFBooleanRef kCFBooleanFalse;
/// The number's truth (non-zero); false for null.
ORVEX_CF_EXPORT Boolean CFBooleanGetValue(CFBooleanRef boolean);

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
// runs in one of the modes it was added to (modes are matched by their text). interval 0 makes a one-shot timer, invalidated
// after it fired. The callback runs on the loop's thread inside an autorelease pool.

ORVEX_CF_EXPORT CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate,
                                                       CFTimeInterval interval, CFOptionFlags flags, CFIndex order,
                                                       CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context);
/// The loop retains the timer while it is in a mode.
ORVEX_CF_EXPORT void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
ORVEX_CF_EXPORT void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
/// True when the timer fires in a run of mode (also through the common modes).
ORVEX_CF_EXPORT Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
/// Removes the timer from every mode of its loop; it never fires again.
ORVEX_CF_EXPORT void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
ORVEX_CF_EXPORT Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
ORVEX_CF_EXPORT CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);

} // extern "C"
