#pragma once
// Core Foundation file URLs: made from a POSIX path and read back as one.

#include "platform/foundation/CoreFoundation.h"

struct OrvexCFURL;
typedef const struct OrvexCFURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum : CFURLPathStyle
{
    kCFURLPOSIXPathStyle = 0,
};

extern "C" {

/// A file URL of the path (retain count 1); a relative path stays relative to the working
/// folder. NULL for a null or empty path or a style other than POSIX.
ORVEX_CF_EXPORT CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                                       CFURLPathStyle pathStyle, Boolean isDirectory);
/// Copies the path with its NUL into buffer; false when it does not fit. The path is not
/// resolved further (resolveAgainstBase changes nothing).
ORVEX_CF_EXPORT Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, uint8_t* buffer,
                                                         CFIndex maxBufLen);
ORVEX_CF_EXPORT Boolean CFURLHasDirectoryPath(CFURLRef url);

} // extern "C"
