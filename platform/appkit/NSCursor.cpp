// NSCursor: the named system cursors (one object each, for the life of the process), the
// current cursor and set. The name lives behind the "_cursorName" instance variable.

#include <map>
#include <string>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Hands out shared cursor objects by name and remembers which was set last. The class methods go
// through Named, which makes an object on its first request, and OrvexCursorName reads the name
// back. MakeCursorClass has to run first, since it sets this offset.
ptrdiff_t gNameOffset = 0;

const char*& NameOf(id cursor) { return IvarAt<const char*>(cursor, gNameOffset); }

id Named(const char* name)
{
    // The map is never deleted, so the cursors stay usable even while the process shuts down.
    static std::map<std::string, id>* cursors = new std::map<std::string, id>;
    // Looking up an unknown name inserts a nil entry, and the reference lets the new cursor be
    // stored straight into it.
    id& cursor = (*cursors)[name];
    if (cursor == nil)
    {
        cursor = objc_msgSend<id>(objc_msgSend<id>(TheClasses().cursor, Sel("alloc")), Sel("init"));
        NameOf(cursor) = name; // a literal of this file
    }
    return cursor;
}

id Arrow(id, SEL) { return Named("arrow"); }
id IBeam(id, SEL) { return Named("IBeam"); }
id PointingHand(id, SEL) { return Named("pointingHand"); }
id Crosshair(id, SEL) { return Named("crosshair"); }
id ResizeUp(id, SEL) { return Named("resizeUp"); }
id ResizeLeftRight(id, SEL) { return Named("resizeLeftRight"); }
id ResizeUpDown(id, SEL) { return Named("resizeUpDown"); }
id OperationNotAllowed(id, SEL) { return Named("operationNotAllowed"); }
id OpenHand(id, SEL) { return Named("openHand"); }
id ClosedHand(id, SEL) { return Named("closedHand"); }

id gCurrent = nil; // one of the named cursors

// Until set is first called, the arrow counts as current.
id Current(id, SEL) { return gCurrent ? gCurrent : Named("arrow"); }

void Set(id self, SEL) { gCurrent = self; }

} // namespace

// The offset is read last, after the class has been registered with its instance variable.
void MakeCursorClass(Classes& c)
{
    c.cursor = NewClass(objc_getClass("NSObject"), "NSCursor");
    class_addIvar(c.cursor, "_cursorName", sizeof(void*), 3, "*");
    AddClassMethod(c.cursor, "arrowCursor", objc_imp(Arrow), "@@:");
    AddClassMethod(c.cursor, "IBeamCursor", objc_imp(IBeam), "@@:");
    AddClassMethod(c.cursor, "pointingHandCursor", objc_imp(PointingHand), "@@:");
    AddClassMethod(c.cursor, "crosshairCursor", objc_imp(Crosshair), "@@:");
    AddClassMethod(c.cursor, "resizeUpCursor", objc_imp(ResizeUp), "@@:");
    AddClassMethod(c.cursor, "resizeLeftRightCursor", objc_imp(ResizeLeftRight), "@@:");
    AddClassMethod(c.cursor, "resizeUpDownCursor", objc_imp(ResizeUpDown), "@@:");
    AddClassMethod(c.cursor, "operationNotAllowedCursor", objc_imp(OperationNotAllowed), "@@:");
    AddClassMethod(c.cursor, "openHandCursor", objc_imp(OpenHand), "@@:");
    AddClassMethod(c.cursor, "closedHandCursor", objc_imp(ClosedHand), "@@:");
    AddClassMethod(c.cursor, "currentCursor", objc_imp(Current), "@@:");
    AddMethod(c.cursor, "set", objc_imp(Set), "v@:");
    objc_registerClassPair(c.cursor);
    gNameOffset = IvarOffset(c.cursor, "_cursorName");
}

} // namespace OrvexAppKit

// Null for nil, for an object that is not a cursor, and for a cursor made without Named, which has
// no name. The text is not a copy, so the caller must not free it.
extern "C" const char* OrvexCursorName(NSCursor* cursor)
{
    using namespace OrvexAppKit;
    return cursor && IsKindOf(cursor, TheClasses().cursor) && NameOf(cursor) ? NameOf(cursor) : nullptr;
}
