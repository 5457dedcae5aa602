// NSTextField: an editable one-line field over an NSTextFieldCell. There is no field editor:
// the field takes the keys itself while it is first responder. The first key that changes the
// text begins editing (textDidBeginEditing:), each change sends textDidChange:, and Return, or
// the field letting go of first responder, ends it (textDidEndEditing:); all three are sent to
// the field as messages and do nothing of their own.

#include <cstring>
#include <string>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Builds a run-time class over the control class from plain functions that MakeTextFieldClass puts
// in its method table. Look and text live in the cell's state, reached through CellOf, while the
// flags editing and allSelected live in the control's. A key runs from KeyDown to Change, which
// stores the text and sends the editing messages through Tell; EndEditing closes the edit on
// Return or when first responder is given up. allSelected stands in for a selection range: it
// makes the next key act on the whole text.
Class CellClass(id, SEL) { return TheClasses().textFieldCell; }

// The super call names the control class rather than asking self for its superclass, so it does
// not call itself again when self belongs to a subclass.
id InitWithFrame(id self, SEL cmd, NSRect frame)
{
    objc_super super{self, TheClasses().control};
    self = objc_msgSendSuper<id>(&super, cmd, frame);
    CellState& cell = CellOf(self);
    cell.editable = true;
    cell.bordered = true;
    cell.drawsBackground = true;
    AssignRetained(cell.textColor, objc_msgSend<id>(TheClasses().color, Sel("textColor")));
    AssignRetained(cell.background, objc_msgSend<id>(TheClasses().color, Sel("textBackgroundColor")));
    return self;
}

void Redraw(id self) { objc_msgSend(self, Sel("setNeedsDisplay:"), YES); }

id TextColor(id self, SEL) { return CellOf(self).textColor; }
void SetTextColor(id self, SEL, id color)
{
    AssignRetained(CellOf(self).textColor, color);
    Redraw(self);
}
id BackgroundColor(id self, SEL) { return CellOf(self).background; }
void SetBackgroundColor(id self, SEL, id color)
{
    AssignRetained(CellOf(self).background, color);
    Redraw(self);
}
BOOL IsBordered(id self, SEL) { return CellOf(self).bordered ? YES : NO; }
void SetBordered(id self, SEL, BOOL flag)
{
    CellOf(self).bordered = flag != NO;
    Redraw(self);
}
BOOL IsEditable(id self, SEL) { return CellOf(self).editable ? YES : NO; }
void SetEditable(id self, SEL, BOOL flag) { CellOf(self).editable = flag != NO; }
BOOL DrawsBackground(id self, SEL) { return CellOf(self).drawsBackground ? YES : NO; }
void SetDrawsBackground(id self, SEL, BOOL flag)
{
    CellOf(self).drawsBackground = flag != NO;
    Redraw(self);
}

// KeyDown repeats this test, because both flags can change while the field already is first
// responder.
BOOL AcceptsFirstResponder(id self, SEL)
{
    const CellState& cell = CellOf(self);
    return cell.editable && cell.enabled ? YES : NO;
}

/// Sends one of the editing messages with a notification of that name about the field.
void Tell(id self, const char* selector, const char* name)
{
    // The pool ends the autoreleased notification's stay with this call; nameString is owned here
    // and needs its own Release.
    id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), Sel("alloc")), Sel("init"));
    id nameString = NewString(name);
    id note = objc_msgSend<id>(objc_getClass("NSNotification"), Sel("notificationWithName:object:"), nameString, self);
    objc_msgSend(self, Sel(selector), note);
    Release(nameString);
    Release(pool);
}

void EndEditing(id self)
{
    ControlState& s = Control(self);
    // The mark goes even when no edit is open, as after selectText: with no key typed since.
    s.allSelected = false;
    if (!s.editing)
        return;
    // Cleared before the message goes out, so a handler that leads back here finds the edit closed
    // and does not send a second end.
    s.editing = false;
    Tell(self, "textDidEndEditing:", "NSTextDidEndEditingNotification");
}

void Change(id self, const std::string& text)
{
    // Handlers run below and may let go of the field, while s is still used between them.
    Held hold(self);
    ControlState& s = Control(self);
    id string = NewString(text.c_str());
    // The text is stored before the editing messages, so their handlers read the new value. Going
    // through a message lets a subclass override take part.
    objc_msgSend(self, Sel("setStringValue:"), string);
    Release(string);
    s.allSelected = false;
    if (!s.editing)
    {
        s.editing = true;
        Tell(self, "textDidBeginEditing:", "NSTextDidBeginEditingNotification");
    }
    Tell(self, "textDidChange:", "NSTextDidChangeNotification");
}

/// Removes the last UTF-8 character.
std::string WithoutLast(std::string text)
{
    // Continuation bytes have the form 10xxxxxx and are dropped until a byte of another form has
    // gone too. For "aé", bytes 61 C3 A9, A9 goes and the loop runs on, C3 goes and stops it,
    // leaving "a". Empty text comes back empty.
    while (!text.empty())
    {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80)
            break;
    }
    return text;
}

void KeyDown(id self, SEL cmd, id event)
{
    const CellState& cell = CellOf(self);
    const std::string typed = TextOf(objc_msgSend<id>(event, Sel("characters")));
    const unsigned short key = objc_msgSend<unsigned short>(event, Sel("keyCode"));
    const NSUInteger modifiers = objc_msgSend<NSUInteger>(event, Sel("modifierFlags"));
    // Without the unsigned cast, the first byte of a non-ASCII character could compare as negative
    // and the key would be taken for a control key.
    const bool printable = !typed.empty() && static_cast<unsigned char>(typed[0]) >= 0x20 && typed != "\x7f";
    const bool isReturn = key == 36 || key == 76 || typed == "\r" || typed == "\x03";
    const bool isDelete = key == 51 || typed == "\x7f" || typed == "\b";
    if (!cell.editable || !cell.enabled || (modifiers & NSCommandKeyMask) || !(printable || isReturn || isDelete))
    {
        // Escape, tabs, command keys and the like go up the responder chain.
        objc_super super{self, TheClasses().responder};
        objc_msgSendSuper(&super, cmd, event);
        return;
    }
    Held hold(self);
    // Return is tested before deletion and insertion, so its own character does not end up in the
    // text. The edit is closed first, so the action runs after textDidEndEditing:.
    if (isReturn)
    {
        EndEditing(self);
        SendAction(cell.action, cell.target, self);
        return;
    }
    // With the whole text marked, the key starts from nothing: on "cat", typing "d" gives "d" when
    // marked and "catd" when not.
    const std::string current = Control(self).allSelected ? "" : TextOf(cell.stringValue);
    if (isDelete)
    {
        // Delete in an empty, unmarked field does nothing and opens no edit. When marked, current
        // is empty too, but Change must still run to clear the stored text.
        if (!current.empty() || Control(self).allSelected)
            Change(self, WithoutLast(current));
        return;
    }
    Change(self, current + typed);
}

BOOL ResignFirstResponder(id self, SEL)
{
    EndEditing(self);
    return YES;
}

void SelectText(id self, SEL, id)
{
    id window = WindowOfView(self);
    if (window == nil || !AcceptsFirstResponder(self, nullptr))
        return;
    // A field that already is first responder is not asked again, so an open edit goes on. The
    // mark is set last, and not at all if the window refuses.
    if (FirstResponderOf(window) == self || objc_msgSend<BOOL>(window, Sel("makeFirstResponder:"), self))
        Control(self).allSelected = true;
}

// Default body for the three editing messages, so Tell can send them whether or not a subclass
// overrides them.
void Nothing(id, SEL, id) {}

void DrawRect(id self, SEL, NSRect)
{
    CGContextRef port = CurrentPort();
    if (port == nullptr)
        return;
    const NSRect b = objc_msgSend<NSRect>(self, Sel("bounds"));
    const CellState& cell = CellOf(self);
    // Background, border and text are painted in that order, each over the one before. The whole
    // bounds are painted, whatever rectangle was passed in.
    if (cell.drawsBackground)
        FillRect(port, b, ColourOf(cell.background, 0xFFFFFFFF));
    if (cell.bordered)
        StrokeRect(port, b, 0xFF8A8A8A);
    // The text is inset by 3 at both sides: bounds 100 wide leave 94 for the label. A disabled
    // field is drawn grey whatever its text colour.
    DrawLabel(port, self, NSMakeRect(b.origin.x + 3, b.origin.y, b.size.width - 6, b.size.height),
              TextOf(cell.stringValue), cell.font, cell.enabled ? ColourOf(cell.textColor, 0xFF000000) : 0xFF9A9A9A,
              false);
}

} // namespace

void MakeTextFieldClass(Classes& c)
{
    c.textField = NewClass(c.control, "NSTextField");
    // Type strings must match the C signatures: c is a BOOL, @ an object, f a 32-bit float inside
    // the structs.
    AddClassMethod(c.textField, "cellClass", objc_imp(CellClass), "#@:");
    AddMethod(c.textField, "initWithFrame:", objc_imp(InitWithFrame), "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.textField, "textColor", objc_imp(TextColor), "@@:");
    AddMethod(c.textField, "setTextColor:", objc_imp(SetTextColor), "v@:@");
    AddMethod(c.textField, "backgroundColor", objc_imp(BackgroundColor), "@@:");
    AddMethod(c.textField, "setBackgroundColor:", objc_imp(SetBackgroundColor), "v@:@");
    AddMethod(c.textField, "isBordered", objc_imp(IsBordered), "c@:");
    AddMethod(c.textField, "setBordered:", objc_imp(SetBordered), "v@:c");
    AddMethod(c.textField, "isEditable", objc_imp(IsEditable), "c@:");
    AddMethod(c.textField, "setEditable:", objc_imp(SetEditable), "v@:c");
    AddMethod(c.textField, "drawsBackground", objc_imp(DrawsBackground), "c@:");
    AddMethod(c.textField, "setDrawsBackground:", objc_imp(SetDrawsBackground), "v@:c");
    AddMethod(c.textField, "acceptsFirstResponder", objc_imp(AcceptsFirstResponder), "c@:");
    AddMethod(c.textField, "resignFirstResponder", objc_imp(ResignFirstResponder), "c@:");
    AddMethod(c.textField, "keyDown:", objc_imp(KeyDown), "v@:@");
    AddMethod(c.textField, "selectText:", objc_imp(SelectText), "v@:@");
    AddMethod(c.textField, "textDidBeginEditing:", objc_imp(Nothing), "v@:@");
    AddMethod(c.textField, "textDidChange:", objc_imp(Nothing), "v@:@");
    AddMethod(c.textField, "textDidEndEditing:", objc_imp(Nothing), "v@:@");
    AddMethod(c.textField, "drawRect:", objc_imp(DrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    objc_registerClassPair(c.textField);
}

} // namespace OrvexAppKit
