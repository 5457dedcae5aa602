// The user of the testing header: the mouse, the keys and the wheel, as events posted to NSApp
// and dispatched at once.

#include "platform/appkit/AppKitPrivate.h"
#include "platform/appkit/AppKitTesting.h"

namespace OrvexAppKit {
namespace {

// What the user holds down between a press and its release.
struct Hand
{
    int button = -1; // -1: none
    NSInteger clicks = 0;
    id window = nil; // retained: the window that got the press
};

Hand& TheHand()
{
    static Hand hand;
    return hand;
}

void Dispatch(NSEvent* event)
{
    if (event == nil)
        return;
    objc_msgSend(SharedApplication(), Sel("postEvent:atStart:"), event, NO);
    Release(event);
    DispatchQueuedEvents();
}

OrvexEventFields MouseFields(NSUInteger type, NSPoint screen, id window)
{
    OrvexEventFields fields;
    fields.type = type;
    fields.window = window;
    fields.modifierFlags = CurrentModifiers();
    fields.locationInWindow = window ? objc_msgSend<NSPoint>(window, Sel("convertScreenToBase:"), screen) : screen;
    MouseLocation() = screen;
    return fields;
}

void Mouse(NSUInteger type, NSPoint screen, id window, NSInteger clicks)
{
    OrvexEventFields fields = MouseFields(type, screen, window);
    fields.clickCount = clicks;
    Dispatch(OrvexCreateEvent(&fields));
}

void Key(NSUInteger type, const char* characters, const char* ignoringModifiers, unsigned short keyCode)
{
    OrvexEventFields fields;
    fields.type = type;
    fields.window = KeyWindow();
    fields.modifierFlags = CurrentModifiers();
    fields.characters = characters ? characters : "";
    fields.charactersIgnoringModifiers = ignoringModifiers;
    fields.keyCode = keyCode;
    Dispatch(OrvexCreateEvent(&fields));
}

const NSUInteger kDown[] = {NSLeftMouseDown, NSRightMouseDown, NSOtherMouseDown};
const NSUInteger kDragged[] = {NSLeftMouseDragged, NSRightMouseDragged, NSOtherMouseDragged};
const NSUInteger kUp[] = {NSLeftMouseUp, NSRightMouseUp, NSOtherMouseUp};

} // namespace
} // namespace OrvexAppKit

using namespace OrvexAppKit;

extern "C" {

NSWindow* OrvexWindowAtScreenPoint(NSPoint screen)
{
    id best = nil;
    for (id window : WindowList()) // back to front: a later one of the same level is in front
    {
        if (!IsWindowVisible(window) || !NSPointInRect(screen, WindowFrameOf(window)))
            continue;
        if (best == nil || WindowLevelOf(window) >= WindowLevelOf(best))
            best = window;
    }
    return reinterpret_cast<NSWindow*>(best);
}

void OrvexUserMoveMouse(NSPoint screen) { Mouse(NSMouseMoved, screen, OrvexWindowAtScreenPoint(screen), 0); }

void OrvexUserPress(NSPoint screen, int button, NSInteger clickCount)
{
    if (button < OrvexLeftButton || button > OrvexOtherButton)
        return;
    Hand& hand = TheHand();
    id window = OrvexWindowAtScreenPoint(screen);
    Retain(window);
    Release(hand.window);
    hand = Hand{button, clickCount, window};
    Mouse(kDown[button], screen, window, clickCount);
}

void OrvexUserDrag(NSPoint screen)
{
    Hand& hand = TheHand();
    if (hand.button < 0)
        OrvexUserMoveMouse(screen);
    else
        Mouse(kDragged[hand.button], screen, hand.window, hand.clicks);
}

void OrvexUserRelease(NSPoint screen)
{
    Hand& hand = TheHand();
    if (hand.button < 0)
        return;
    const Hand released = hand;
    hand = Hand{};
    Mouse(kUp[released.button], screen, released.window, released.clicks);
    Release(released.window);
}

void OrvexUserClick(NSPoint screen, int button, NSInteger clickCount)
{
    OrvexUserPress(screen, button, clickCount);
    OrvexUserRelease(screen);
}

void OrvexUserKeyDown(const char* characters, const char* charactersIgnoringModifiers, unsigned short keyCode)
{
    Key(NSKeyDown, characters, charactersIgnoringModifiers, keyCode);
}

void OrvexUserKeyUp(const char* characters, const char* charactersIgnoringModifiers, unsigned short keyCode)
{
    Key(NSKeyUp, characters, charactersIgnoringModifiers, keyCode);
}

void OrvexUserSetModifiers(NSUInteger modifierFlags)
{
    if (modifierFlags == CurrentModifiers())
        return;
    CurrentModifiers() = modifierFlags;
    OrvexEventFields fields;
    fields.type = NSFlagsChanged;
    fields.window = KeyWindow();
    fields.modifierFlags = modifierFlags;
    Dispatch(OrvexCreateEvent(&fields));
}

void OrvexUserScroll(NSPoint screen, CGFloat deltaY)
{
    OrvexEventFields fields = MouseFields(NSScrollWheel, screen, OrvexWindowAtScreenPoint(screen));
    fields.deltaY = deltaY;
    Dispatch(OrvexCreateEvent(&fields));
}

} // extern "C"
