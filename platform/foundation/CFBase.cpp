// Core Foundation: reference counts, equality and absolute time.

#include <cstdio>
#include <cstdlib>
#include <time.h>

#include "platform/foundation/FoundationPrivate.h"

using namespace OrvexFoundation;

extern "C" {

// Forwards C calls on object pointers to the Objective-C runtime. Retain and release abort on
// null, while the queries answer null with 0 or false. The clock at the end gives the wall time
// that run loop timers are compared with.
CFTypeRef CFRetain(CFTypeRef object)
{
    if (object == nullptr)
    {
        std::fprintf(stderr, "CoreFoundation: CFRetain(NULL)\n");
        std::abort();
    }
    Retain(AsId(object));
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (object == nullptr)
    {
        std::fprintf(stderr, "CoreFoundation: CFRelease(NULL)\n");
        std::abort();
    }
    Release(AsId(object));
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? CFIndex(objc_msgSend<NSUInteger>(AsId(object), TheClasses().retainCount)) : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    // Null equals nothing, not even another null. For the rest, the class of a decides.
    if (a == nullptr || b == nullptr)
        return false;
    return a == b || objc_msgSend<BOOL>(AsId(a), TheClasses().isEqual, AsId(b)) == YES;
}

CFHashCode CFHash(CFTypeRef object)
{
    return object ? CFHashCode(objc_msgSend<NSUInteger>(AsId(object), TheClasses().hash)) : 0;
}

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // 11323 days of 86400 seconds. A clock reading of 978307201.5 therefore gives 1.5.
    constexpr double kSecondsFrom1970To2001 = 978307200.0;
    return double(now.tv_sec) - kSecondsFrom1970To2001 + double(now.tv_nsec) * 1e-9;
}

} // extern "C"
