// NSControl and NSButton: a control keeps its cell (made of its class's cellClass) behind the
// "_controlState" instance variable and forwards its values to it; a button tracks a press
// from mouseDown: to mouseUp:, toggles push on/push off and switch buttons and then sends its
// action once. NSWindow's default button cell is here too: a Return that reaches the window
// clicks it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Turns messages to controls and buttons into work on two structs, ControlState and the cell's
// CellState. Plain values travel through ToCell as messages, while drawing and mouse tracking
// reach into the cell directly with CellOf; both go through CellObject, which makes a missing
// cell. Clicks end in SendAction with the control as sender. The offsets must be set first:
// MakeControlClasses sets this one, and the window's needs AddWindowDefaultButton before the
// window class is registered and WindowDefaultButtonRegistered after it.
ptrdiff_t gStateOffset = 0;
ptrdiff_t gDefaultOffset = 0;

ControlState*& Slot(id control) { return IvarAt<ControlState*>(control, gStateOffset); }

// Makes the cell on first use, so a control that never went through initWithFrame: still has one,
// and so does a control whose cell was set to nil.
id CellObject(id self)
{
    ControlState& s = Control(self);
    if (s.cell == nil)
    {
        // The class of the object itself is asked, so NSButton gets a button cell and a subclass
        // can choose its own by overriding cellClass.
        Class cls = objc_msgSend<Class>(reinterpret_cast<id>(object_getClass(self)), Sel("cellClass"));
        s.cell = objc_msgSend<id>(objc_msgSend<id>(reinterpret_cast<id>(cls), Sel("alloc")), Sel("init"));
        // A plain back pointer without a retain, since the control owns the cell. ControlSetCell
        // and ControlDealloc clear it.
        Cell(s.cell).controlView = self;
    }
    return s.cell;
}

Class CellClassOfControl(id, SEL) { return TheClasses().cell; }
Class CellClassOfButton(id, SEL) { return TheClasses().buttonCell; }

id ControlInitWithFrame(id self, SEL cmd, NSRect frame)
{
    objc_super super{self, TheClasses().view};
    // The initialiser may return a different object, so self is replaced before the cell is made.
    self = objc_msgSendSuper<id>(&super, cmd, frame);
    CellObject(self);
    return self;
}

id ControlCell(id self, SEL) { return CellObject(self); }

// The order matters when the same cell is set again: the retain comes before the release, so the
// cell survives, and the back pointer is cleared before it is set, so it ends up at this control.
void ControlSetCell(id self, SEL, id cell)
{
    ControlState& s = Control(self);
    Retain(cell);
    if (s.cell)
        Cell(s.cell).controlView = nil;
    Release(s.cell);
    s.cell = cell;
    if (cell)
        Cell(cell).controlView = self;
}

// Values go to the cell as messages, so that cells of other classes keep theirs.
template <typename R, typename... A>
R ToCell(id self, const char* selector, A... args)
{
    return objc_msgSend<R>(CellObject(self), Sel(selector), args...);
}

id StringValue(id self, SEL) { return ToCell<id>(self, "stringValue"); }
void SetStringValue(id self, SEL, id v)
{
    ToCell<void>(self, "setStringValue:", v);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}
id ObjectValue(id self, SEL) { return ToCell<id>(self, "objectValue"); }
void SetObjectValue(id self, SEL, id v)
{
    ToCell<void>(self, "setObjectValue:", v);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}
int IntValue(id self, SEL) { return ToCell<int>(self, "intValue"); }
id Font(id self, SEL) { return ToCell<id>(self, "font"); }
void SetFont(id self, SEL, id font)
{
    // A nil font passes on to the cell. An object of another class is logged and the cell keeps
    // the font it had.
    if (font != nil && !objc_msgSend<BOOL>(font, Sel("isKindOfClass:"), objc_getClass("NSFont")))
    {
        std::fprintf(stderr, "AppKit: setFont: of a %s, not an NSFont: ignored\n",
                     class_getName(object_getClass(font)));
        return;
    }
    ToCell<void>(self, "setFont:", font);
}
BOOL IsEnabled(id self, SEL) { return ToCell<BOOL>(self, "isEnabled"); }
void SetEnabled(id self, SEL, BOOL flag)
{
    ToCell<void>(self, "setEnabled:", flag);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}
id Target(id self, SEL) { return ToCell<id>(self, "target"); }
void SetTarget(id self, SEL, id target) { ToCell<void>(self, "setTarget:", target); }
SEL Action(id self, SEL) { return ToCell<SEL>(self, "action"); }
void SetAction(id self, SEL, SEL action) { ToCell<void>(self, "setAction:", action); }

BOOL SendActionTo(id self, SEL, SEL action, id target) { return SendAction(action, target, self) ? YES : NO; }

// A plain control only sends its action, with no change of state and no redraw. NSButton replaces
// this with ButtonPerformClick.
void ControlPerformClick(id self, SEL, id)
{
    if (IsEnabled(self, nullptr))
        SendAction(Action(self, nullptr), Target(self, nullptr), self);
}

void ControlDealloc(id self, SEL)
{
    if (ControlState* s = Slot(self))
    {
        // Someone else may still retain the cell, for instance a window that has it as default
        // button cell. Without this, WindowKeyDown would follow a pointer to a freed control.
        if (s->cell)
            Cell(s->cell).controlView = nil;
        Release(s->cell);
        delete s;
        Slot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().control);
}

// NSButton.

id ButtonInitWithFrame(id self, SEL cmd, NSRect frame)
{
    // The super call runs ControlInitWithFrame, which has already made the button cell when the
    // title is set below.
    objc_super super{self, TheClasses().control};
    self = objc_msgSendSuper<id>(&super, cmd, frame);
    ToCell<void>(self, "setTitle:", CFSTR("Button"));
    return self;
}

id Title(id self, SEL) { return ToCell<id>(self, "title"); }
void SetTitle(id self, SEL, id title)
{
    ToCell<void>(self, "setTitle:", title);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}
NSInteger State(id self, SEL) { return ToCell<NSInteger>(self, "state"); }
void SetState(id self, SEL, NSInteger state)
{
    ToCell<void>(self, "setState:", state);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}
void SetButtonType(id self, SEL, NSUInteger type) { ToCell<void>(self, "setButtonType:", type); }
NSUInteger BezelStyle(id self, SEL) { return ToCell<NSUInteger>(self, "bezelStyle"); }
void SetBezelStyle(id self, SEL, NSUInteger style) { ToCell<void>(self, "setBezelStyle:", style); }
BOOL AllowsMixed(id self, SEL) { return ToCell<BOOL>(self, "allowsMixedState"); }
void SetAllowsMixed(id self, SEL, BOOL flag) { ToCell<void>(self, "setAllowsMixedState:", flag); }
// Asks for no redraw itself; Click does that after calling it.
void SetNextState(id self, SEL) { ToCell<void>(self, "setNextState"); }

/// A click: toggling buttons take their next state, then the action goes once.
void Click(id self)
{
    // The action may drop the last outside reference to the button, so it is held until the click
    // is over.
    Held hold(self);
    CellState& cell = CellOf(self);
    // 1 is push on/push off and 3 is a switch. The state changes before the action goes out, so
    // the target reads the new one.
    if (cell.buttonType == 1 || cell.buttonType == 3)
        objc_msgSend(self, Sel("setNextState"));
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
    SendAction(cell.action, cell.target, self);
}

// A click from code leaves the highlight and the tracking flag alone.
void ButtonPerformClick(id self, SEL, id)
{
    if (!IsEnabled(self, nullptr))
        return;
    Click(self);
}

void ButtonMouseDown(id self, SEL, id event)
{
    if (!IsEnabled(self, nullptr))
        return; // a disabled control takes the press and does nothing
    // Marks that the press began here while the button was enabled. Without the flag,
    // ButtonMouseDragged and ButtonMouseUp ignore what follows.
    Control(self).tracking = true;
    CellOf(self).highlighted = EventInside(self, event);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

void ButtonMouseDragged(id self, SEL, id event)
{
    if (!Control(self).tracking)
        return;
    // Dragging out of the button removes the pressed look and dragging back restores it; nothing
    // is sent until the release.
    CellOf(self).highlighted = EventInside(self, event);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

void ButtonMouseUp(id self, SEL, id event)
{
    ControlState& s = Control(self);
    if (!s.tracking)
        return;
    // Tracking and highlight are reset before Click, because the action can run any code,
    // including code that sends this button new events.
    s.tracking = false;
    CellOf(self).highlighted = false;
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
    // A release outside cancels the press. The enabled flag is asked again, since it may have
    // changed while the button was held down.
    if (EventInside(self, event) && IsEnabled(self, nullptr))
        Click(self);
}

// The drawing colours are 0xAARRGGBB, the layout that ColourOf produces.
const uint32_t kFace = 0xFFF6F6F6;
const uint32_t kPressedFace = 0xFFB9CBE4;
const uint32_t kEdge = 0xFF8A8A8A;
const uint32_t kInk = 0xFF1A1A1A;
const uint32_t kGreyInk = 0xFF9A9A9A;

void ButtonDrawRect(id self, SEL, NSRect)
{
    CGContextRef port = CurrentPort();
    if (port == nullptr)
        return;
    const NSRect b = objc_msgSend<NSRect>(self, Sel("bounds"));
    const CellState& cell = CellOf(self);
    const uint32_t ink = cell.enabled ? kInk : kGreyInk;
    if (cell.buttonType == 3)
    {
        // A switch: a box at the left with a mark when on (a bar when mixed), the title beside.
        const CGFloat side = std::min<CGFloat>(14, std::min(b.size.width, b.size.height));
        // Centred in the height and rounded down to whole units: in a height of 20, a box of 14
        // starts 3 from the origin.
        const NSRect box = NSMakeRect(b.origin.x, b.origin.y + std::floor((b.size.height - side) / 2), side, side);
        FillRect(port, box, cell.highlighted ? kPressedFace : 0xFFFFFFFF);
        StrokeRect(port, box, kEdge);
        // The mark is inset by 3 on each side, so a box of 14 gets a mark of 8 by 8. At a side of
        // 6 or less nothing would be left, so the mark is dropped.
        if (cell.state == 1 && side > 6)
            FillRect(port, NSMakeRect(box.origin.x + 3, box.origin.y + 3, side - 6, side - 6), ink);
        else if (cell.state < 0 && side > 6)
            FillRect(port, NSMakeRect(box.origin.x + 3, box.origin.y + std::floor(side / 2) - 1, side - 6, 2), ink);
        // The title starts 4 after the box: with a width of 100 and a box of 14 it begins at 18
        // and has 82 left.
        DrawLabel(port, self, NSMakeRect(box.origin.x + side + 4, b.origin.y, b.size.width - side - 4, b.size.height),
                  TextOf(cell.stringValue), cell.font, ink, false);
        return;
    }
    // A push on/push off button that is on keeps the pressed face even when no mouse button is
    // down.
    const bool pressed = cell.highlighted || (cell.buttonType == 1 && cell.state == 1);
    FillRect(port, b, pressed ? kPressedFace : kFace);
    StrokeRect(port, b, kEdge);
    DrawLabel(port, self, NSMakeRect(b.origin.x + 2, b.origin.y, b.size.width - 4, b.size.height),
              TextOf(cell.stringValue), cell.font, ink, true);
}

// NSWindow's default button cell.

id& DefaultCell(id window) { return IvarAt<id>(window, gDefaultOffset); }

// The new cell is retained before the old one is released, so setting the current cell again
// cannot free it. The window retains the cell and not its button.
void WindowSetDefaultButtonCell(id self, SEL, id cell)
{
    Retain(cell);
    Release(DefaultCell(self));
    DefaultCell(self) = cell;
}

id WindowDefaultButtonCell(id self, SEL) { return DefaultCell(self); }

// Either the key code or the characters are enough, so an event that carries only one of them
// still counts. 36 is Return and 76 is Enter on the keypad.
bool IsReturn(id event)
{
    const unsigned short key = objc_msgSend<unsigned short>(event, Sel("keyCode"));
    const char* text = TextOf(objc_msgSend<id>(event, Sel("characters")));
    return key == 36 || key == 76 || std::strcmp(text, "\r") == 0 || std::strcmp(text, "\x03") == 0;
}

// The click needs a default cell that still belongs to a control, and that control must be in this
// very window. If one of these fails, or the key is another one, the event goes on to NSResponder.
void WindowKeyDown(id self, SEL cmd, id event)
{
    id cell = DefaultCell(self);
    id button = cell ? Cell(cell).controlView : nil;
    if (button != nil && IsReturn(event) && WindowOfView(button) == self)
    {
        // The action may set another default cell and so release this one in the middle of its own
        // performClick:.
        Held hold(cell);
        objc_msgSend(cell, Sel("performClick:"), nil);
        return;
    }
    objc_super super{self, TheClasses().responder};
    objc_msgSendSuper(&super, cmd, event);
}

} // namespace

ControlState& Control(id control) { return StateAt<ControlState>(control, gStateOffset); }

// Gives the struct itself, so reads and writes here bypass the cell's accessor methods. Makes the
// cell if there is none.
CellState& CellOf(id control) { return Cell(CellObject(control)); }

bool EventInside(id view, id event)
{
    const NSPoint window = objc_msgSend<NSPoint>(event, Sel("locationInWindow"));
    // A nil view stands for the window's own coordinates, which is what the event's location is
    // given in.
    const NSPoint local = objc_msgSend<NSPoint>(view, Sel("convertPoint:fromView:"), window, nil);
    return NSPointInRect(local, objc_msgSend<NSRect>(view, Sel("bounds")));
}

// Must run before the window class is registered, because an instance variable cannot be added
// afterwards.
void AddWindowDefaultButton(Class window)
{
    class_addIvar(window, "_defaultButtonCell", sizeof(void*), 3, "@");
    AddMethod(window, "setDefaultButtonCell:", objc_imp(WindowSetDefaultButtonCell), "v@:@");
    AddMethod(window, "defaultButtonCell", objc_imp(WindowDefaultButtonCell), "@@:");
    AddMethod(window, "keyDown:", objc_imp(WindowKeyDown), "v@:@");
}

// The second half of the setup, for after registration. Until it has run, DefaultCell looks at the
// wrong place in the window.
void WindowDefaultButtonRegistered(Class window) { gDefaultOffset = IvarOffset(window, "_defaultButtonCell"); }

// Gives back the retain taken by WindowSetDefaultButtonCell and clears the slot, so that a later
// key press finds no stale cell.
void ForgetWindowDefaultButton(id window)
{
    Release(DefaultCell(window));
    DefaultCell(window) = nil;
}

// Needs c.view to be set already. NSControl is finished first because NSButton derives from it.
void MakeControlClasses(Classes& c)
{
    c.control = NewClass(c.view, "NSControl");
    class_addIvar(c.control, "_controlState", sizeof(void*), 3, "^v");
    AddClassMethod(c.control, "cellClass", objc_imp(CellClassOfControl), "#@:");
    AddMethod(c.control, "initWithFrame:", objc_imp(ControlInitWithFrame), "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.control, "cell", objc_imp(ControlCell), "@@:");
    AddMethod(c.control, "setCell:", objc_imp(ControlSetCell), "v@:@");
    AddMethod(c.control, "stringValue", objc_imp(StringValue), "@@:");
    AddMethod(c.control, "setStringValue:", objc_imp(SetStringValue), "v@:@");
    AddMethod(c.control, "objectValue", objc_imp(ObjectValue), "@@:");
    AddMethod(c.control, "setObjectValue:", objc_imp(SetObjectValue), "v@:@");
    AddMethod(c.control, "intValue", objc_imp(IntValue), "i@:");
    AddMethod(c.control, "font", objc_imp(Font), "@@:");
    AddMethod(c.control, "setFont:", objc_imp(SetFont), "v@:@");
    AddMethod(c.control, "isEnabled", objc_imp(IsEnabled), "c@:");
    AddMethod(c.control, "setEnabled:", objc_imp(SetEnabled), "v@:c");
    AddMethod(c.control, "target", objc_imp(Target), "@@:");
    AddMethod(c.control, "setTarget:", objc_imp(SetTarget), "v@:@");
    AddMethod(c.control, "action", objc_imp(Action), ":@:");
    AddMethod(c.control, "setAction:", objc_imp(SetAction), "v@::");
    AddMethod(c.control, "sendAction:to:", objc_imp(SendActionTo), "c@::@");
    AddMethod(c.control, "performClick:", objc_imp(ControlPerformClick), "v@:@");
    AddMethod(c.control, "dealloc", objc_imp(ControlDealloc), "v@:");
    objc_registerClassPair(c.control);
    // One offset serves buttons too, since they inherit the instance variable.
    gStateOffset = IvarOffset(c.control, "_controlState");

    c.button = NewClass(c.control, "NSButton");
    // Replaces the inherited class method; this is the answer CellObject gets for a button.
    AddClassMethod(c.button, "cellClass", objc_imp(CellClassOfButton), "#@:");
    AddMethod(c.button, "initWithFrame:", objc_imp(ButtonInitWithFrame), "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.button, "title", objc_imp(Title), "@@:");
    AddMethod(c.button, "setTitle:", objc_imp(SetTitle), "v@:@");
    AddMethod(c.button, "state", objc_imp(State), "q@:");
    AddMethod(c.button, "setState:", objc_imp(SetState), "v@:q");
    AddMethod(c.button, "setNextState", objc_imp(SetNextState), "v@:");
    AddMethod(c.button, "setButtonType:", objc_imp(SetButtonType), "v@:Q");
    AddMethod(c.button, "bezelStyle", objc_imp(BezelStyle), "Q@:");
    AddMethod(c.button, "setBezelStyle:", objc_imp(SetBezelStyle), "v@:Q");
    AddMethod(c.button, "allowsMixedState", objc_imp(AllowsMixed), "c@:");
    AddMethod(c.button, "setAllowsMixedState:", objc_imp(SetAllowsMixed), "v@:c");
    AddMethod(c.button, "performClick:", objc_imp(ButtonPerformClick), "v@:@");
    AddMethod(c.button, "mouseDown:", objc_imp(ButtonMouseDown), "v@:@");
    AddMethod(c.button, "mouseDragged:", objc_imp(ButtonMouseDragged), "v@:@");
    AddMethod(c.button, "mouseUp:", objc_imp(ButtonMouseUp), "v@:@");
    AddMethod(c.button, "drawRect:", objc_imp(ButtonDrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    objc_registerClassPair(c.button);
}

} // namespace OrvexAppKit
