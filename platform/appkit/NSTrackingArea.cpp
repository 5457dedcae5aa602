// NSTrackingArea: a rectangle of a view, its options, its owner (not retained) and whether the
// mouse was inside at the last update, behind the "_trackingState" instance variable.

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Keeps a tracking area's data in a heap record hung on one pointer-sized instance variable, which
// Slot and State reach. The functions after the unnamed namespace give other code the same record
// without a message send, and two return references so that the view link and the inside flag can
// be written. MakeTrackingAreaClass must run before an area is made, since it sets the offset that
// Slot reads.
struct TrackingState
{
    NSRect rect{};
    NSUInteger options = 0;
    id owner = nil;    // not retained
    id userInfo = nil; // retained
    id view = nil;     // the view it was added to, not retained
    bool inside = false;
};

ptrdiff_t gStateOffset = 0;

TrackingState*& Slot(id area) { return IvarAt<TrackingState*>(area, gStateOffset); }

// Makes the record on first use, so a getter called before the initializer reads defaults.
TrackingState& State(id area)
{
    TrackingState*& state = Slot(area);
    if (state == nullptr)
        state = new TrackingState;
    return *state;
}

id AreaInit(id self, SEL, NSRect rect, NSUInteger options, id owner, id userInfo)
{
    TrackingState& s = State(self);
    s.rect = rect;
    s.options = options;
    s.owner = owner;
    Retain(userInfo);
    s.userInfo = userInfo;
    // The starting value comes from the option; afterwards the flag is changed through
    // TrackingInside.
    s.inside = (options & NSTrackingAssumeInside) != 0;
    return self;
}

NSRect AreaRect(id self, SEL) { return State(self).rect; }
NSUInteger AreaOptions(id self, SEL) { return State(self).options; }
id AreaOwner(id self, SEL) { return State(self).owner; }
id AreaUserInfo(id self, SEL) { return State(self).userInfo; }

void AreaDealloc(id self, SEL)
{
    // Slot is used instead of State, which would make a record just to delete it.
    if (TrackingState* s = Slot(self))
    {
        Release(s->userInfo);
        delete s;
        Slot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().trackingArea);
}

} // namespace

NSUInteger TrackingOptions(id area) { return State(area).options; }
NSRect TrackingRect(id area) { return State(area).rect; }
id TrackingOwner(id area) { return State(area).owner; }
bool& TrackingInside(id area) { return State(area).inside; }
id& TrackingView(id area) { return State(area).view; }

void MakeTrackingAreaClass(Classes& c)
{
    c.trackingArea = NewClass(objc_getClass("NSObject"), "NSTrackingArea");
    // The alignment is an exponent: 3 means 1 << 3 = 8 bytes. Instance variables must be added
    // before the class is registered.
    class_addIvar(c.trackingArea, "_trackingState", sizeof(void*), 3, "^v");
    AddMethod(c.trackingArea, "initWithRect:options:owner:userInfo:", objc_imp(AreaInit),
              "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}Q@@");
    AddMethod(c.trackingArea, "rect", objc_imp(AreaRect), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(c.trackingArea, "options", objc_imp(AreaOptions), "Q@:");
    AddMethod(c.trackingArea, "owner", objc_imp(AreaOwner), "@@:");
    AddMethod(c.trackingArea, "userInfo", objc_imp(AreaUserInfo), "@@:");
    AddMethod(c.trackingArea, "dealloc", objc_imp(AreaDealloc), "v@:");
    objc_registerClassPair(c.trackingArea);
    gStateOffset = IvarOffset(c.trackingArea, "_trackingState");
}

} // namespace OrvexAppKit
