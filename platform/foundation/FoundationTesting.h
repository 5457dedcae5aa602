#pragma once
// Switches for tests that must make a timing deterministic.

#include "platform/foundation/CoreFoundation.h"

extern "C" {

/// With true, every performSelector:onThread:withObject:waitUntilDone: NO acts as if it asked
/// to wait: it runs at once on the caller's own thread and otherwise returns only after the
/// target thread ran it. Lets a test see what a caller does after a post whose call already
/// ran. [any-thread]
ORVEX_CF_EXPORT void OrvexSetPerformsRunBeforeReturning(bool on);

} // extern "C"
