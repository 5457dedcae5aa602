#pragma once
// Core Foundation dictionaries: immutable and mutable, keyed and valued by pointers. With the
// CFType callbacks keys and values are retained and keys are compared with CFEqual (strings
// by their text). Lookups walk the entries: these dictionaries hold options and text
// attributes, a handful of entries each.

#include "platform/foundation/CoreFoundation.h"

struct OrvexCFDictionary;
typedef const struct OrvexCFDictionary* CFDictionaryRef;
typedef struct OrvexCFDictionary* CFMutableDictionaryRef;

typedef const void* (*CFDictionaryRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFDictionaryReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFDictionaryCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFDictionaryEqualCallBack)(const void* value1, const void* value2);
typedef unsigned long (*CFDictionaryHashCallBack)(const void* value);

/// How a dictionary holds its keys; every callback may be null (no retain, pointer equality).
/// The hash is not used.
struct CFDictionaryKeyCallBacks
{
    CFIndex version; ///< 0
    CFDictionaryRetainCallBack retain;
    CFDictionaryReleaseCallBack release;
    CFDictionaryCopyDescriptionCallBack copyDescription;
    CFDictionaryEqualCallBack equal;
    CFDictionaryHashCallBack hash;
};
/// How a dictionary holds its values; every callback may be null.
struct CFDictionaryValueCallBacks
{
    CFIndex version; ///< 0
    CFDictionaryRetainCallBack retain;
    CFDictionaryReleaseCallBack release;
    CFDictionaryCopyDescriptionCallBack copyDescription;
    CFDictionaryEqualCallBack equal;
};

extern "C" {

/// Retain and release with CFRetain/CFRelease; keys equal as described above.
ORVEX_CF_EXPORT extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
ORVEX_CF_EXPORT extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

/// A dictionary of count entries (a later key replaces the value of an equal earlier one).
/// Null callbacks: keys and values are neither retained nor released, keys compared as pointers.
ORVEX_CF_EXPORT CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                                   CFIndex count, const CFDictionaryKeyCallBacks* keyCallBacks,
                                                   const CFDictionaryValueCallBacks* valueCallBacks);
/// An empty dictionary that grows without limit; capacity is a hint.
ORVEX_CF_EXPORT CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                                 const CFDictionaryValueCallBacks* valueCallBacks);
/// Adds the entry or replaces the value of an equal key (the new value is retained first).
ORVEX_CF_EXPORT void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
/// The value of the key, not retained for the caller; NULL when there is none.
ORVEX_CF_EXPORT const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
ORVEX_CF_EXPORT CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
/// Fills keys and values (either may be null) with the entries, in the order they were added.
ORVEX_CF_EXPORT void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys, const void** values);

} // extern "C"
