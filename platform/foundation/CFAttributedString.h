#pragma once
// Core Foundation attributed strings of one run: a string and one attribute dictionary that
// covers all of it.

#include "platform/foundation/CFDictionary.h"
#include "platform/foundation/CoreFoundation.h"

struct OrvexCFAttributedString;
typedef const struct OrvexCFAttributedString* CFAttributedStringRef;

struct CFRange
{
    CFIndex location;
    CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

extern "C" {

/// A new attributed string (retain count 1) over the string (retained) with a copy of the
/// attributes (null: none). NULL for a null string.
ORVEX_CF_EXPORT CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef allocator, CFStringRef string,
                                                               CFDictionaryRef attributes);
/// Not retained for the caller.
ORVEX_CF_EXPORT CFStringRef CFAttributedStringGetString(CFAttributedStringRef string);
/// In UTF-16 code units, as CFStringGetLength.
ORVEX_CF_EXPORT CFIndex CFAttributedStringGetLength(CFAttributedStringRef string);
/// The attributes at location (0 <= location < length), not retained; effectiveRange (may be
/// null) becomes the whole string. NULL outside the string.
ORVEX_CF_EXPORT CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef string, CFIndex location,
                                                                CFRange* effectiveRange);
/// One attribute at location, or NULL.
ORVEX_CF_EXPORT CFTypeRef CFAttributedStringGetAttribute(CFAttributedStringRef string, CFIndex location,
                                                         CFStringRef attributeName, CFRange* effectiveRange);

} // extern "C"
