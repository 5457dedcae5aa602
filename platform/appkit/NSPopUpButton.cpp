// NSPopUpButton: a button over an NSPopUpButtonCell, to which it forwards its items and
// selection; a press (or performClick:) shows the cell's menu (TrackPopUpCell).

#include <cmath>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// The forwarding methods below need a cell of this class, since they send it item and selection
// messages.
Class CellClass(id, SEL) { return TheClasses().popUpButtonCell; }

id InitWithFrame(id self, SEL cmd, NSRect frame)
{
    // NSControl's, not NSButton's: a pop-up's title is its selected item's.
    objc_super super{self, TheClasses().control};
    // The lookup starts at the class named in super, so NSButton's initWithFrame: is passed over
    // although NSButton is the direct superclass.
    return objc_msgSendSuper<id>(&super, cmd, frame);
}

id InitWithFramePullsDown(id self, SEL, NSRect frame, BOOL pullsDown)
{
    // Sent as a message so that a subclass's initWithFrame: runs, and self is taken from the
    // result because an initializer may return another object or nil. With nil, the messages after
    // it do nothing.
    self = objc_msgSend<id>(self, Sel("initWithFrame:"), frame);
    objc_msgSend(objc_msgSend<id>(self, Sel("cell")), Sel("setPullsDown:"), pullsDown);
    return self;
}

// Asks for the cell on each use instead of keeping a pointer, so a replaced cell is picked up at
// once.
id CellOfSelf(id self) { return objc_msgSend<id>(self, Sel("cell")); }

id AddItem(id self, SEL, id title)
{
    id item = objc_msgSend<id>(CellOfSelf(self), Sel("addItemWithTitle:"), title);
    // DrawRect reads the selected item when it runs, so a change in the items shows only after a
    // redraw is asked for.
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
    return item;
}

id ItemAt(id self, SEL, NSInteger index) { return objc_msgSend<id>(CellOfSelf(self), Sel("itemAtIndex:"), index); }
id LastItem(id self, SEL) { return objc_msgSend<id>(CellOfSelf(self), Sel("lastItem")); }
NSInteger Count(id self, SEL) { return objc_msgSend<NSInteger>(CellOfSelf(self), Sel("numberOfItems")); }
NSInteger IndexOf(id self, SEL, id item)
{
    return objc_msgSend<NSInteger>(CellOfSelf(self), Sel("indexOfItem:"), item);
}

void SelectAt(id self, SEL, NSInteger index)
{
    // The index is passed on unchecked; what happens to one out of range is up to the cell. The
    // title is synchronized after the selection, as it is taken from the newly selected item, and
    // the redraw is requested last.
    objc_msgSend(CellOfSelf(self), Sel("selectItemAtIndex:"), index);
    objc_msgSend(CellOfSelf(self), Sel("synchronizeTitleAndSelectedItem"));
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

void Select(id self, SEL, id item)
{
    // The same three steps as SelectAt, in the same order and for the same reason.
    objc_msgSend(CellOfSelf(self), Sel("selectItem:"), item);
    objc_msgSend(CellOfSelf(self), Sel("synchronizeTitleAndSelectedItem"));
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

NSInteger IndexOfSelected(id self, SEL)
{
    return objc_msgSend<NSInteger>(CellOfSelf(self), Sel("indexOfSelectedItem"));
}
id Selected(id self, SEL) { return objc_msgSend<id>(CellOfSelf(self), Sel("selectedItem")); }
id TitleOfSelected(id self, SEL) { return objc_msgSend<id>(CellOfSelf(self), Sel("titleOfSelectedItem")); }
BOOL PullsDown(id self, SEL) { return objc_msgSend<BOOL>(CellOfSelf(self), Sel("pullsDown")); }
void SetPullsDown(id self, SEL, BOOL flag) { objc_msgSend(CellOfSelf(self), Sel("setPullsDown:"), flag); }
BOOL Autoenables(id self, SEL) { return objc_msgSend<BOOL>(CellOfSelf(self), Sel("autoenablesItems")); }
void SetAutoenables(id self, SEL, BOOL flag) { objc_msgSend(CellOfSelf(self), Sel("setAutoenablesItems:"), flag); }
id Menu(id self, SEL) { return objc_msgSend<id>(CellOfSelf(self), Sel("menu")); }
void SetMenu(id self, SEL, id menu) { objc_msgSend(CellOfSelf(self), Sel("setMenu:"), menu); }

void Synchronize(id self, SEL)
{
    // For callers that changed the selection through the cell or its menu, where the button itself
    // was not told to redraw.
    objc_msgSend(CellOfSelf(self), Sel("synchronizeTitleAndSelectedItem"));
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

void Pop(id self)
{
    // A disabled button ignores presses and performClick: alike, as both come through here.
    if (!objc_msgSend<BOOL>(self, Sel("isEnabled")))
        return;
    // The run loop turns while the menu is tracked, and code that runs there may release the
    // button. The hold keeps it alive for the redraw request after tracking.
    Held hold(self);
    TrackPopUpCell(CellOfSelf(self), "NSPopUpButton");
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

// The event is not looked at: a press anywhere that reaches the button opens the menu.
void MouseDown(id self, SEL, id) { Pop(self); }
void PerformClick(id self, SEL, id) { Pop(self); }

// The rectangle to redraw is ignored and the whole button is painted each time.
void DrawRect(id self, SEL, NSRect)
{
    // There is no port when no graphics context is current, and then nothing can be drawn.
    CGContextRef port = CurrentPort();
    if (port == nullptr)
        return;
    const NSRect b = objc_msgSend<NSRect>(self, Sel("bounds"));
    const CellState& cell = CellOf(self);
    // The same color is used for the title and the arrow, so both turn grey when the cell is
    // disabled.
    const uint32_t ink = cell.enabled ? 0xFF1A1A1A : 0xFF9A9A9A;
    FillRect(port, b, 0xFFF6F6F6);
    StrokeRect(port, b, 0xFF8A8A8A);
    id item = objc_msgSend<id>(CellOfSelf(self), Sel("selectedItem"));
    // With no item selected, the cell's own string is shown instead.
    const char* title = item ? TextOf(objc_msgSend<id>(item, Sel("title"))) : TextOf(cell.stringValue);
    // The title starts 6 in from the left and leaves 16 free at the right. In a button 100 wide it
    // spans 6 to 84, and the arrow below spans 88 to 94, so the two never overlap.
    DrawLabel(port, self, NSMakeRect(b.origin.x + 6, b.origin.y, b.size.width - 22, b.size.height), title, cell.font,
              ink, false);
    // The arrow: a small square at the right.
    if (b.size.width > 16 && b.size.height > 8)
        FillRect(port, NSMakeRect(b.origin.x + b.size.width - 12, b.origin.y + std::floor(b.size.height / 2) - 2, 6, 4),
                 ink);
}

} // namespace

void MakePopUpButtonClass(Classes& c)
{
    // NSButton's class must have been made before this, as it is the superclass; what is not
    // overridden here is inherited from it. The cell's class is looked up only when a message
    // needs it.
    c.popUpButton = NewClass(c.button, "NSPopUpButton");
    AddClassMethod(c.popUpButton, "cellClass", objc_imp(CellClass), "#@:");
    AddMethod(c.popUpButton, "initWithFrame:", objc_imp(InitWithFrame), "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.popUpButton, "initWithFrame:pullsDown:", objc_imp(InitWithFramePullsDown),
              "@@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}c");
    AddMethod(c.popUpButton, "addItemWithTitle:", objc_imp(AddItem), "@@:@");
    AddMethod(c.popUpButton, "itemAtIndex:", objc_imp(ItemAt), "@@:q");
    AddMethod(c.popUpButton, "lastItem", objc_imp(LastItem), "@@:");
    AddMethod(c.popUpButton, "numberOfItems", objc_imp(Count), "q@:");
    AddMethod(c.popUpButton, "indexOfItem:", objc_imp(IndexOf), "q@:@");
    AddMethod(c.popUpButton, "selectItemAtIndex:", objc_imp(SelectAt), "v@:q");
    AddMethod(c.popUpButton, "selectItem:", objc_imp(Select), "v@:@");
    AddMethod(c.popUpButton, "indexOfSelectedItem", objc_imp(IndexOfSelected), "q@:");
    AddMethod(c.popUpButton, "selectedItem", objc_imp(Selected), "@@:");
    AddMethod(c.popUpButton, "titleOfSelectedItem", objc_imp(TitleOfSelected), "@@:");
    AddMethod(c.popUpButton, "pullsDown", objc_imp(PullsDown), "c@:");
    AddMethod(c.popUpButton, "setPullsDown:", objc_imp(SetPullsDown), "v@:c");
    AddMethod(c.popUpButton, "autoenablesItems", objc_imp(Autoenables), "c@:");
    AddMethod(c.popUpButton, "setAutoenablesItems:", objc_imp(SetAutoenables), "v@:c");
    AddMethod(c.popUpButton, "menu", objc_imp(Menu), "@@:");
    AddMethod(c.popUpButton, "setMenu:", objc_imp(SetMenu), "v@:@");
    AddMethod(c.popUpButton, "synchronizeTitleAndSelectedItem", objc_imp(Synchronize), "v@:");
    AddMethod(c.popUpButton, "mouseDown:", objc_imp(MouseDown), "v@:@");
    AddMethod(c.popUpButton, "performClick:", objc_imp(PerformClick), "v@:@");
    AddMethod(c.popUpButton, "drawRect:", objc_imp(DrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    // No instance variable is added, since items and selection live in the cell, so there is no
    // offset to read after registering.
    objc_registerClassPair(c.popUpButton);
}

} // namespace OrvexAppKit
