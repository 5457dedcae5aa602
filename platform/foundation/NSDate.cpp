// NSDate: a CFAbsoluteTime in its extra bytes.

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Stores a date as one absolute time in the object's extra bytes, set by the initialisers from the
// current time plus an interval. Intervals are worked out against the clock when asked for. Both
// places that create a date must reserve those bytes, since this accessor does not check for them.
CFAbsoluteTime& TimeOf(id date) { return *static_cast<CFAbsoluteTime*>(object_getIndexedIvars(date)); }

id DateInitSinceNow(id self, SEL, NSTimeInterval interval)
{
    TimeOf(self) = CFAbsoluteTimeGetCurrent() + interval;
    return self;
}

id DateInitNow(id self, SEL) { return DateInitSinceNow(self, nullptr, 0); }

id DateSinceNow(id, SEL, NSTimeInterval interval)
{
    id date = class_createInstance(TheClasses().date, sizeof(CFAbsoluteTime));
    DateInitSinceNow(date, nullptr, interval);
    AddToPool(date);
    return date;
}

// Replaces NSObject's alloc, which reserves no extra bytes and would leave the time outside the
// object.
id DateAlloc(id, SEL) { return class_createInstance(TheClasses().date, sizeof(CFAbsoluteTime)); }

NSTimeInterval DateSinceReferenceDate(id self, SEL) { return TimeOf(self); }

} // namespace

// Positive for a future date, negative for a past one: a date made 5 seconds ahead gives about 3
// after 2 seconds and about -2 after 7.
NSTimeInterval DateIntervalSinceNow(id self, SEL) { return TimeOf(self) - CFAbsoluteTimeGetCurrent(); }

void MakeDateClass(Classes& c)
{
    c.date = NewClass(c.object, "NSDate");
    AddClassMethod(c.date, "alloc", objc_imp(DateAlloc), "@@:");
    AddClassMethod(c.date, "dateWithTimeIntervalSinceNow:", objc_imp(DateSinceNow), "@@:d");
    AddMethod(c.date, "init", objc_imp(DateInitNow), "@@:");
    AddMethod(c.date, "initWithTimeIntervalSinceNow:", objc_imp(DateInitSinceNow), "@@:d");
    AddMethod(c.date, "timeIntervalSinceNow", objc_imp(DateIntervalSinceNow), "d@:");
    AddMethod(c.date, "timeIntervalSinceReferenceDate", objc_imp(DateSinceReferenceDate), "d@:");
    objc_registerClassPair(c.date);
}

} // namespace OrvexFoundation
