// The user of the testing header: the mouse, the keys and the wheel, as events posted to NSApp
// and dispatched at once.

#include <cstdio>
#include <string>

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

void OrvexUserClickView(NSView* view)
{
    id window = view ? WindowOfView(view) : nil;
    const NSRect visible = view ? VisibleRectOf(view) : NSZeroRect;
    if (window == nil || visible.size.width <= 0 || visible.size.height <= 0)
    {
        std::fprintf(stderr, "AppKit: OrvexUserClickView of a view that is not seen in a window: no click\n");
        return;
    }
    const NSPoint middle =
        NSMakePoint(visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2);
    const NSPoint screen = objc_msgSend<NSPoint>(window, Sel("convertBaseToScreen:"), ViewPointToBase(view, middle));
    OrvexUserClick(screen, OrvexLeftButton, 1);
}

void OrvexUserPickPopUpItem(NSPopUpButton* popUp, NSInteger index)
{
    const size_t before = OrvexModalScriptAnswersLeft();
    OrvexModalAnswer answer;
    answer.request = OrvexRequestPopUpMenu;
    answer.response = index;
    AnswerNext(answer);
    OrvexUserClickView(popUp);
    if (OrvexModalScriptAnswersLeft() > before && TakeBackFirstAnswer())
        RecordMessage("OrvexUserPickPopUpItem: the click showed no menu; the pick is taken back");
}

void OrvexUserPickTab(NSTabView* tabView, NSInteger index)
{
    id window = tabView ? WindowOfView(tabView) : nil;
    const NSRect label = tabView ? TabLabelRect(tabView, index) : NSZeroRect;
    if (window == nil || label.size.width <= 0)
    {
        std::fprintf(stderr, "AppKit: OrvexUserPickTab: no label %ld in a window: no click\n", long(index));
        return;
    }
    const NSPoint middle = NSMakePoint(label.origin.x + label.size.width / 2, label.origin.y + label.size.height / 2);
    const NSPoint screen = objc_msgSend<NSPoint>(window, Sel("convertBaseToScreen:"), ViewPointToBase(tabView, middle));
    OrvexUserClick(screen, OrvexLeftButton, 1);
}

void OrvexUserTypeText(const char* text)
{
    for (const char* p = text ? text : ""; *p != 0;)
    {
        // One UTF-8 character per key.
        size_t length = 1;
        while (p[length] != 0 && (static_cast<unsigned char>(p[length]) & 0xC0) == 0x80)
            ++length;
        const std::string character(p, length);
        p += length;
        const unsigned short keyCode = character == "\r" ? 36 : character == "\x7f" ? 51 : 0;
        OrvexUserKeyDown(character.c_str(), nullptr, keyCode);
        OrvexUserKeyUp(character.c_str(), nullptr, keyCode);
    }
}

void OrvexUserLeaveField(void)
{
    if (id window = KeyWindow())
        objc_msgSend<BOOL>(window, Sel("makeFirstResponder:"), nil);
}

void OrvexUserScroll(NSPoint screen, CGFloat deltaY)
{
    OrvexEventFields fields = MouseFields(NSScrollWheel, screen, OrvexWindowAtScreenPoint(screen));
    fields.deltaY = deltaY;
    Dispatch(OrvexCreateEvent(&fields));
}

} // extern "C"
