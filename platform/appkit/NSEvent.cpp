// NSEvent: the fields of one event behind the "_eventState" instance variable; the factory
// of the testing header makes them.

#include <cstdio>
#include <time.h>

#include "platform/appkit/AppKitPrivate.h"
#include "platform/appkit/AppKitTesting.h"

namespace OrvexAppKit {

// Holds what one event recorded, and the code below wraps it in an NSEvent object.
// OrvexCreateEvent and NewTrackingEvent fill a local EventData, and NewEvent copies it to the heap
// and retains the objects in it. A local copy therefore owns nothing by itself, and EventDealloc
// releases only what NewEvent retained. The getters read through Data, while the window is looked
// up anew on each request. MakeEventClass must run first, because it sets the offset that reaches
// the struct.
struct EventData
{
    NSUInteger type = 0;
    NSPoint location{0, 0};
    NSUInteger modifierFlags = 0;
    NSInteger windowNumber = 0; // the window is found by its number, so a closed one is nil
    NSInteger clickCount = 0;
    id characters = nil;                  // retained NSString
    id charactersIgnoringModifiers = nil; // retained NSString
    unsigned short keyCode = 0;
    BOOL isARepeat = NO;
    CGFloat deltaX = 0;
    CGFloat deltaY = 0;
    double timestamp = 0;
    id trackingArea = nil; // retained
};

namespace {

ptrdiff_t gDataOffset = 0;

EventData*& Slot(id event) { return IvarAt<EventData*>(event, gDataOffset); }

// Fills an empty slot with defaults, so the getters need no null check: such an event has type 0
// and no window. EventDealloc uses Slot instead, to avoid making a struct just to delete it.
EventData& Data(id event)
{
    EventData*& data = Slot(event);
    if (data == nullptr)
        data = new EventData; // an event made without the factory
    return *data;
}

// Seconds on a clock that does not follow changes of the wall time, so two timestamps can be
// compared but are no date. 12 s and 500000000 ns give 12.5.
double Uptime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A null text is no error: it gives nil and leaves ok as it was. A failed conversion clears ok,
// and a later success does not set it again, so one flag covers several calls. The caller owns the
// string.
id NewString(const char* text, bool& ok)
{
    if (text == nullptr)
        return nil;
    CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    ok = ok && string != nullptr;
    return reinterpret_cast<id>(const_cast<OrvexCFString*>(string));
}

// The event comes back with a reference that the caller owns; it is not autoreleased. No init
// message is sent, so the slot is filled by hand.
id NewEvent(const EventData& fields)
{
    id event = class_createInstance(TheClasses().event, 0);
    Slot(event) = new EventData(fields);
    Retain(fields.characters);
    Retain(fields.charactersIgnoringModifiers);
    Retain(fields.trackingArea);
    return event;
}

NSUInteger Type(id self, SEL) { return Data(self).type; }
NSUInteger Modifiers(id self, SEL) { return Data(self).modifierFlags; }
NSInteger ClickCount(id self, SEL) { return Data(self).clickCount; }
NSPoint Location(id self, SEL) { return Data(self).location; }
id WindowOf(const EventData& data)
{
    // 0 stands for no window and saves asking the application.
    if (data.windowNumber == 0)
        return nil;
    return objc_msgSend<id>(SharedApplication(), Sel("windowWithWindowNumber:"), data.windowNumber);
}

id Window(id self, SEL) { return WindowOf(Data(self)); }
NSInteger WindowNumber(id self, SEL) { return Data(self).windowNumber; }
id Characters(id self, SEL) { return Data(self).characters; }
id CharactersIgnoringModifiers(id self, SEL) { return Data(self).charactersIgnoringModifiers; }
unsigned short KeyCode(id self, SEL) { return Data(self).keyCode; }
BOOL IsARepeat(id self, SEL) { return Data(self).isARepeat; }
CGFloat DeltaX(id self, SEL) { return Data(self).deltaX; }
CGFloat DeltaY(id self, SEL) { return Data(self).deltaY; }
CGFloat DeltaZ(id, SEL) { return 0; }
double Timestamp(id self, SEL) { return Data(self).timestamp; }
id TrackingArea(id self, SEL) { return Data(self).trackingArea; }

// The pointer belongs to the tracking area, so an event without one gives null.
void* UserData(id self, SEL)
{
    id area = Data(self).trackingArea;
    return area ? objc_msgSend<void*>(area, Sel("userInfo")) : nullptr;
}

// Worked out from the type, as no button number is stored: 1 for the right button, 2 for the other
// ones, and 0 for the left button and for events that are not from a button.
NSInteger ButtonNumber(id self, SEL)
{
    switch (Data(self).type)
    {
        case NSRightMouseDown:
        case NSRightMouseUp:
        case NSRightMouseDragged:
            return 1;
        case NSOtherMouseDown:
        case NSOtherMouseUp:
        case NSOtherMouseDragged:
            return 2;
        default:
            return 0;
    }
}

NSPoint MouseLocationOfClass(id, SEL) { return MouseLocation(); }
// The flags at the time of the call, whereas the instance method of the same name gives those
// stored in the event.
NSUInteger ModifierFlagsOfClass(id, SEL) { return CurrentModifiers(); }

void EventDealloc(id self, SEL)
{
    if (EventData* data = Slot(self))
    {
        Release(data->characters);
        Release(data->charactersIgnoringModifiers);
        Release(data->trackingArea);
        delete data;
        Slot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().event);
}

} // namespace

NSUInteger EventType(id event) { return Data(event).type; }
NSPoint EventLocation(id event) { return Data(event).location; }
id EventWindow(id event) { return WindowOf(Data(event)); }
NSUInteger EventModifiers(id event) { return Data(event).modifierFlags; }

// Turns a mouse movement into an event for a tracking area: location, window and modifiers are
// kept, while the type, area and time are new. The caller owns the result.
id NewTrackingEvent(id motion, NSUInteger type, id area)
{
    EventData fields = Data(motion);
    fields.type = type;
    fields.clickCount = 0;
    // Cleared before NewEvent, so the strings of the motion event are neither retained nor shown.
    // Nothing is released, since the copied struct holds no retains.
    fields.characters = nil;
    fields.charactersIgnoringModifiers = nil;
    fields.trackingArea = area;
    fields.timestamp = Uptime();
    return NewEvent(fields);
}

void MakeEventClass(Classes& c)
{
    c.event = NewClass(objc_getClass("NSObject"), "NSEvent");
    class_addIvar(c.event, "_eventState", sizeof(void*), 3, "^v");
    AddMethod(c.event, "type", objc_imp(Type), "Q@:");
    AddMethod(c.event, "modifierFlags", objc_imp(Modifiers), "Q@:");
    AddMethod(c.event, "clickCount", objc_imp(ClickCount), "q@:");
    AddMethod(c.event, "locationInWindow", objc_imp(Location), "{_NSPoint=ff}@:");
    AddMethod(c.event, "window", objc_imp(Window), "@@:");
    AddMethod(c.event, "windowNumber", objc_imp(WindowNumber), "q@:");
    AddMethod(c.event, "characters", objc_imp(Characters), "@@:");
    AddMethod(c.event, "charactersIgnoringModifiers", objc_imp(CharactersIgnoringModifiers), "@@:");
    AddMethod(c.event, "keyCode", objc_imp(KeyCode), "S@:");
    AddMethod(c.event, "isARepeat", objc_imp(IsARepeat), "c@:");
    AddMethod(c.event, "deltaX", objc_imp(DeltaX), "f@:");
    AddMethod(c.event, "deltaY", objc_imp(DeltaY), "f@:");
    AddMethod(c.event, "deltaZ", objc_imp(DeltaZ), "f@:");
    AddMethod(c.event, "buttonNumber", objc_imp(ButtonNumber), "q@:");
    AddMethod(c.event, "timestamp", objc_imp(Timestamp), "d@:");
    AddMethod(c.event, "trackingArea", objc_imp(TrackingArea), "@@:");
    AddMethod(c.event, "userData", objc_imp(UserData), "^v@:");
    AddMethod(c.event, "dealloc", objc_imp(EventDealloc), "v@:");
    AddClassMethod(c.event, "mouseLocation", objc_imp(MouseLocationOfClass), "{_NSPoint=ff}@:");
    // Shares its name with the instance method above without a clash, because class methods live
    // in the metaclass.
    AddClassMethod(c.event, "modifierFlags", objc_imp(ModifierFlagsOfClass), "Q@:");
    objc_registerClassPair(c.event);
    gDataOffset = IvarOffset(c.event, "_eventState");
}

} // namespace OrvexAppKit

using namespace OrvexAppKit;

// The caller owns the event. Null comes back for missing fields, a type outside 1 to 27, or text
// that cannot be converted.
extern "C" NSEvent* OrvexCreateEvent(const OrvexEventFields* fields)
{
    if (fields == nullptr || fields->type < 1 || fields->type > 27)
    {
        std::fprintf(stderr, "AppKit: OrvexCreateEvent: event type %lu is not one of 1 to 27\n",
                     fields ? fields->type : 0ul);
        return nullptr;
    }
    bool ok = true;
    EventData data;
    data.type = fields->type;
    data.location = fields->locationInWindow;
    data.modifierFlags = fields->modifierFlags;
    // Only the number is kept, so the event does not keep its window alive.
    data.windowNumber = fields->window ? objc_msgSend<NSInteger>(fields->window, Sel("windowNumber")) : 0;
    data.clickCount = fields->clickCount;
    data.characters = NewString(fields->characters, ok);
    // Without a separate string the plain characters are used for both, so "a" alone gives "a"
    // twice.
    data.charactersIgnoringModifiers =
        NewString(fields->charactersIgnoringModifiers ? fields->charactersIgnoringModifiers : fields->characters, ok);
    data.keyCode = fields->keyCode;
    data.isARepeat = fields->isARepeat;
    data.deltaX = fields->deltaX;
    data.deltaY = fields->deltaY;
    data.timestamp = Uptime();
    id event = ok ? NewEvent(data) : nil;
    // Runs on failure too, because one of the two strings may have been made before the other
    // failed.
    Release(data.characters); // the event holds its own retains
    Release(data.charactersIgnoringModifiers);
    if (!ok)
        std::fprintf(stderr, "AppKit: OrvexCreateEvent: the characters are not UTF-8\n");
    return reinterpret_cast<NSEvent*>(event);
}
