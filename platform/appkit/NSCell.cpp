// NSCell and the cells of the controls: NSButtonCell, NSTextFieldCell and NSPopUpButtonCell,
// whose pop-up menu is tracked through the modal script. One state for every cell lives behind
// the "_cellState" instance variable.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {

namespace {

// Implements cells as Objective-C classes whose methods are plain functions over one CellState per
// object, with buttons, text fields and pop-ups sharing that layout. A pop-up cell keeps its
// choices in a menu and remembers the selected item by pointer, so indexes and titles are looked
// up when asked for. A click on it runs the menu, updates the selection and title, and then sends
// the item's action or the cell's. MakeCellClasses must come before any cell is used, since it
// sets the offset through which the state is found.
ptrdiff_t gStateOffset = 0;

// Gives the stored pointer itself, so Dealloc can test it for null and clear it; the other
// functions go through Cell().
CellState*& Slot(id cell) { return IvarAt<CellState*>(cell, gStateOffset); }

id InitTextCell(id self, SEL, id text)
{
    AssignCopied(Cell(self).stringValue, text);
    return self;
}

id Init(id self, SEL) { return InitTextCell(self, nullptr, nil); }

id ControlView(id self, SEL) { return Cell(self).controlView; }
// The view is stored without a retain and Dealloc doesn't release it. Whoever sets it has to clear
// it before the view goes away.
void SetControlView(id self, SEL, id view) { Cell(self).controlView = view; }
id StringValue(id self, SEL) { return Cell(self).stringValue; }
void SetStringValue(id self, SEL, id string) { AssignCopied(Cell(self).stringValue, string); }
// Until an object has been set, the string value stands in for it.
id ObjectValue(id self, SEL) { return Cell(self).objectValue ? Cell(self).objectValue : Cell(self).stringValue; }

// Keeps the object and, for strings and numbers, also refreshes the text. Nil or an object of
// another kind leaves the text as it was.
void SetObjectValue(id self, SEL, id value)
{
    CellState& s = Cell(self);
    AssignRetained(s.objectValue, value);
    // A string shows as itself; a number as its text.
    if (value != nil && objc_msgSend<BOOL>(value, Sel("isKindOfClass:"), objc_getClass("NSString")))
        AssignCopied(s.stringValue, value);
    else if (value != nil && objc_msgSend<BOOL>(value, Sel("isKindOfClass:"), objc_getClass("NSNumber")))
    {
        id text = NewString(std::to_string(objc_msgSend<NSInteger>(value, Sel("integerValue"))).c_str());
        AssignRetained(s.stringValue, text);
        // The cell has taken its own reference by now, so this gives up the one from NewString.
        Release(text);
    }
}

// A stored number answers directly. Otherwise the text is parsed from its start, so "12 pt" gives
// 12 and "abc" gives 0.
int IntValue(id self, SEL)
{
    const CellState& s = Cell(self);
    if (s.objectValue && objc_msgSend<BOOL>(s.objectValue, Sel("isKindOfClass:"), objc_getClass("NSNumber")))
        return objc_msgSend<int>(s.objectValue, Sel("intValue"));
    return std::atoi(TextOf(s.stringValue));
}

id Font(id self, SEL) { return Cell(self).font; }
void SetFont(id self, SEL, id font) { AssignRetained(Cell(self).font, font); }
BOOL IsEnabled(id self, SEL) { return Cell(self).enabled ? YES : NO; }
void SetEnabled(id self, SEL, BOOL flag) { Cell(self).enabled = flag != NO; }
NSInteger State(id self, SEL) { return Cell(self).state; }

void SetState(id self, SEL, NSInteger state)
{
    CellState& s = Cell(self);
    // Reduces the value to 1, 0 or -1: 5 becomes 1, and -2 becomes -1 if mixed state is allowed
    // but 1 if it isn't.
    s.state = state > 0 ? 1 : state == 0 ? 0 : s.allowsMixedState ? -1 : 1;
}

NSInteger NextStateOf(id self, SEL) { return NextState(Cell(self).state, Cell(self).allowsMixedState); }
// Stores the computed state directly, without the reduction done in SetState, so NextState has to
// return a value that is valid for the cell.
void SetNextState(id self, SEL) { Cell(self).state = NextStateOf(self, nullptr); }
BOOL AllowsMixed(id self, SEL) { return Cell(self).allowsMixedState ? YES : NO; }
void SetAllowsMixed(id self, SEL, BOOL flag) { Cell(self).allowsMixedState = flag != NO; }
id Target(id self, SEL) { return Cell(self).target; }
// Like the control view, the target is not retained, which avoids a cycle when the target also
// owns the cell.
void SetTarget(id self, SEL, id target) { Cell(self).target = target; }
SEL Action(id self, SEL) { return Cell(self).action; }
void SetAction(id self, SEL, SEL action) { Cell(self).action = action; }
BOOL IsHighlighted(id self, SEL) { return Cell(self).highlighted ? YES : NO; }
void SetHighlighted(id self, SEL, BOOL flag) { Cell(self).highlighted = flag != NO; }
BOOL IsScrollable(id self, SEL) { return Cell(self).scrollable ? YES : NO; }
void SetScrollable(id self, SEL, BOOL flag) { Cell(self).scrollable = flag != NO; }

// The click is left to the control view; the cell neither changes its state nor sends its action
// here.
void PerformClick(id self, SEL, id sender)
{
    if (id view = Cell(self).controlView)
        objc_msgSend(view, Sel("performClick:"), sender);
    else
        std::fprintf(stderr, "AppKit: performClick: of a cell without a control view: ignored\n");
}

// Shared by the subclasses, which add no dealloc of their own. A cell whose state was never
// created skips straight to the superclass.
void Dealloc(id self, SEL)
{
    if (CellState* s = Slot(self))
    {
        // These are the owned references. The control view, target and selected item are borrowed
        // and must not be released here.
        for (id object : {s->stringValue, s->objectValue, s->font, s->textColor, s->background, s->menu})
            Release(object);
        delete s;
        Slot(self) = nullptr;
    }
    // Names NSCell rather than the object's own class. For an NSButtonCell, starting from its own
    // class would find this same dealloc again and recurse.
    SuperDealloc(self, TheClasses().cell);
}

// NSButtonCell.

NSUInteger ButtonType(id self, SEL) { return Cell(self).buttonType; }

// An unsupported type is reported and the previous one stays in force.
void SetButtonType(id self, SEL, NSUInteger type)
{
    // Momentary light, push on/push off and switch are the types here.
    if (type != 0 && type != 1 && type != 3)
    {
        std::fprintf(stderr, "AppKit: setButtonType: %lu is not here (0, 1 and 3 are): ignored\n", type);
        return;
    }
    Cell(self).buttonType = type;
}

NSUInteger BezelStyle(id self, SEL) { return Cell(self).bezelStyle; }
void SetBezelStyle(id self, SEL, NSUInteger style) { Cell(self).bezelStyle = style; }

// NSPopUpButtonCell.

id PopUpInit(id self, SEL, id text, BOOL pullsDown)
{
    // Called as a function, not sent as a message: this class overrides initTextCell: with
    // PopUpInitText, which would lead back here without end.
    InitTextCell(self, nullptr, text);
    CellState& s = Cell(self);
    s.pullsDown = pullsDown != NO;
    id menu = objc_msgSend<id>(objc_msgSend<id>(TheClasses().menu, Sel("alloc")), Sel("init"));
    AssignRetained(s.menu, menu);
    // The new menu came with one reference and the cell has taken another, so the first is dropped
    // and the cell is left as its owner.
    Release(menu);
    return self;
}

id PopUpPlainInit(id self, SEL) { return PopUpInit(self, nullptr, nil, NO); }
id PopUpInitText(id self, SEL, id text) { return PopUpInit(self, nullptr, text, NO); }

id Menu(id self, SEL) { return Cell(self).menu; }

// Replacing the menu drops the selection, as the remembered item belongs to the old menu and may
// be freed with it. The text keeps its value until Synchronize runs.
void SetMenu(id self, SEL, id menu)
{
    CellState& s = Cell(self);
    AssignRetained(s.menu, menu);
    s.selectedItem = nil;
}

NSInteger ItemCount(id self, SEL)
{
    id menu = Cell(self).menu;
    return menu ? objc_msgSend<NSInteger>(menu, Sel("numberOfItems")) : 0;
}

// Without a menu the answer is -1, which SelectItem and SelectedItem read as not found.
NSInteger IndexOfItem(id self, SEL, id item)
{
    id menu = Cell(self).menu;
    return menu ? objc_msgSend<NSInteger>(menu, Sel("indexOfItem:"), item) : -1;
}

// Range checking is left to the menu; only a missing menu is handled here.
id ItemAt(id self, SEL, NSInteger index)
{
    id menu = Cell(self).menu;
    return menu ? objc_msgSend<id>(menu, Sel("itemAtIndex:"), index) : nil;
}

id LastItem(id self, SEL)
{
    const NSInteger count = ItemCount(self, nullptr);
    // The count test keeps an empty menu from being asked for index -1.
    return count > 0 ? ItemAt(self, nullptr, count - 1) : nil;
}

// Nil clears the selection; an item that the menu doesn't list is refused and the old selection
// stays. The text isn't touched, so a caller that wants it to follow must also call Synchronize.
void SelectItem(id self, SEL, id item)
{
    CellState& s = Cell(self);
    if (item != nil && IndexOfItem(self, nullptr, item) < 0)
    {
        std::fprintf(stderr, "AppKit: selectItem: of an item of another menu: ignored\n");
        return;
    }
    // State marks are moved only for pop-up lists, and only while altersState is set. A pull-down
    // menu still remembers its selected item.
    if (s.altersState && !s.pullsDown)
    {
        // The selected item isn't retained, so it is messaged only while the menu still lists it.
        // Clearing before setting also matters: choosing the same item again ends with its state
        // at 1, not 0.
        if (s.selectedItem && IndexOfItem(self, nullptr, s.selectedItem) >= 0)
            objc_msgSend(s.selectedItem, Sel("setState:"), NSInteger(0));
        if (item)
            objc_msgSend(item, Sel("setState:"), NSInteger(1));
    }
    s.selectedItem = item;
}

// Only -1 clears the selection. For another index at which the menu gives no item, the current
// selection stays.
void SelectItemAt(id self, SEL, NSInteger index)
{
    if (index == -1)
        SelectItem(self, nullptr, nil);
    else if (id item = ItemAt(self, nullptr, index))
        SelectItem(self, nullptr, item);
}

// The position is looked up each time instead of stored: if the selected item is at 1 and another
// is inserted before it, the answer becomes 2.
NSInteger IndexOfSelected(id self, SEL)
{
    id item = Cell(self).selectedItem;
    return item ? IndexOfItem(self, nullptr, item) : -1;
}

// Goes through the index so that an item since removed from the menu is reported as no selection,
// not returned as a stale pointer.
id SelectedItem(id self, SEL) { return IndexOfSelected(self, nullptr) >= 0 ? Cell(self).selectedItem : nil; }

id TitleOfSelected(id self, SEL)
{
    id item = SelectedItem(self, nullptr);
    // Without a selection this gives a constant string object, not nil.
    return item ? objc_msgSend<id>(item, Sel("title")) : reinterpret_cast<id>(const_cast<OrvexCFString*>(CFSTR("")));
}

// Creates the menu if the cell has none, so this also works after setMenu: with nil.
id AddItemWithTitle(id self, SEL, id title)
{
    CellState& s = Cell(self);
    if (s.menu == nil)
        SetMenu(self, nullptr,
                objc_msgSend<id>(objc_msgSend<id>(objc_msgSend<id>(TheClasses().menu, Sel("alloc")), Sel("init")),
                                 Sel("autorelease")));
    // The item gets no action, so choosing it falls through to the cell's action in
    // TrackPopUpCell.
    id item = objc_msgSend<id>(s.menu, Sel("addItemWithTitle:action:keyEquivalent:"), title, static_cast<SEL>(nullptr),
                               CFSTR(""));
    // A pop-up list shows its first item until another is chosen.
    if (!s.pullsDown && s.selectedItem == nil)
        SelectItem(self, nullptr, item);
    return item;
}

BOOL PullsDown(id self, SEL) { return Cell(self).pullsDown ? YES : NO; }
void SetPullsDown(id self, SEL, BOOL flag) { Cell(self).pullsDown = flag != NO; }
BOOL AltersState(id self, SEL) { return Cell(self).altersState ? YES : NO; }
void SetAltersState(id self, SEL, BOOL flag) { Cell(self).altersState = flag != NO; }

BOOL Autoenables(id self, SEL)
{
    id menu = Cell(self).menu;
    // Without a menu the answer is YES. The setter below has nowhere to keep a flag in that case
    // and drops it.
    return menu ? objc_msgSend<BOOL>(menu, Sel("autoenablesItems")) : YES;
}

void SetAutoenables(id self, SEL, BOOL flag)
{
    if (id menu = Cell(self).menu)
        objc_msgSend(menu, Sel("setAutoenablesItems:"), flag);
}

// For a pop-up the object value is the selected index as a number, -1 for none. It replaces the
// stored object that the base class returns.
id PopUpObjectValue(id self, SEL)
{
    return objc_msgSend<id>(objc_getClass("NSNumber"), Sel("numberWithInteger:"), IndexOfSelected(self, nullptr));
}

// Accepts what the getter returns: 2 selects the third item, and -1 or nil clears the selection.
void PopUpSetObjectValue(id self, SEL, id value)
{
    SelectItemAt(self, nullptr, value ? objc_msgSend<NSInteger>(value, Sel("integerValue")) : -1);
}

// Copies the selected title into the string value, which title and stringValue report. Changing
// the selection alone doesn't do this.
void Synchronize(id self, SEL)
{
    CellState& s = Cell(self);
    AssignCopied(s.stringValue, TitleOfSelected(self, nullptr));
}

// The frame and view play no part in the tracking; the menu is run for the cell alone.
void PerformClickWithFrame(id self, SEL, NSRect, id view)
{
    (void)view;
    TrackPopUpCell(self, "NSPopUpButtonCell");
}

} // namespace

// The reference points into state that Dealloc deletes, so code that may cause the cell to be
// released has to hold the cell while using it.
CellState& Cell(id cell) { return StateAt<CellState>(cell, gStateOffset); }

// Runs the menu and applies the choice. No menu, or no item chosen, ends it with the selection
// unchanged and no action sent.
void TrackPopUpCell(id cell, const char* asker)
{
    CellState& s = Cell(cell);
    if (s.menu == nil)
        return;
    // Tracking and the action run other code that may drop the last reference to the cell, while s
    // is still needed below.
    Held hold(cell);
    // Stays -1 unless TrackMenu sets it. Without an index the item doesn't become the selection,
    // but its action is still sent.
    NSInteger top = -1;
    id item = TrackMenu(s.menu, asker, top);
    if (item == nil)
        return;
    // Keeps the item alive even if its action rebuilds the menu.
    Held holdItem(item);
    if (top >= 0)
    {
        // Selection and text are updated before the action is sent, so a handler that asks the
        // cell sees the new choice.
        SelectItem(cell, nullptr, item);
        Synchronize(cell, nullptr);
    }
    // The item's own action, else the cell's.
    const SEL action = objc_msgSend<SEL>(item, Sel("action"));
    // The sender differs: an item's own action receives the item, while the cell's receives the
    // control view, or the cell if it has none. With neither action set, nothing is sent.
    if (action != nullptr)
        SendAction(action, objc_msgSend<id>(item, Sel("target")), item);
    else if (s.action != nullptr)
        SendAction(s.action, s.target, s.controlView ? s.controlView : cell);
}

// Builds the classes from the base down, registering each superclass before a subclass is derived
// from it. A method added to a subclass under an existing selector overrides the inherited one.
void MakeCellClasses(Classes& c)
{
    c.cell = NewClass(objc_getClass("NSObject"), "NSCell");
    class_addIvar(c.cell, "_cellState", sizeof(void*), 3, "^v");
    AddMethod(c.cell, "initTextCell:", objc_imp(InitTextCell), "@@:@");
    AddMethod(c.cell, "init", objc_imp(Init), "@@:");
    AddMethod(c.cell, "controlView", objc_imp(ControlView), "@@:");
    AddMethod(c.cell, "setControlView:", objc_imp(SetControlView), "v@:@");
    AddMethod(c.cell, "stringValue", objc_imp(StringValue), "@@:");
    AddMethod(c.cell, "setStringValue:", objc_imp(SetStringValue), "v@:@");
    // The title is the string value under another name, so setting either changes both.
    AddMethod(c.cell, "title", objc_imp(StringValue), "@@:");
    AddMethod(c.cell, "setTitle:", objc_imp(SetStringValue), "v@:@");
    AddMethod(c.cell, "objectValue", objc_imp(ObjectValue), "@@:");
    AddMethod(c.cell, "setObjectValue:", objc_imp(SetObjectValue), "v@:@");
    AddMethod(c.cell, "intValue", objc_imp(IntValue), "i@:");
    AddMethod(c.cell, "font", objc_imp(Font), "@@:");
    AddMethod(c.cell, "setFont:", objc_imp(SetFont), "v@:@");
    AddMethod(c.cell, "isEnabled", objc_imp(IsEnabled), "c@:");
    AddMethod(c.cell, "setEnabled:", objc_imp(SetEnabled), "v@:c");
    AddMethod(c.cell, "state", objc_imp(State), "q@:");
    AddMethod(c.cell, "setState:", objc_imp(SetState), "v@:q");
    AddMethod(c.cell, "nextState", objc_imp(NextStateOf), "q@:");
    AddMethod(c.cell, "setNextState", objc_imp(SetNextState), "v@:");
    AddMethod(c.cell, "allowsMixedState", objc_imp(AllowsMixed), "c@:");
    AddMethod(c.cell, "setAllowsMixedState:", objc_imp(SetAllowsMixed), "v@:c");
    AddMethod(c.cell, "target", objc_imp(Target), "@@:");
    AddMethod(c.cell, "setTarget:", objc_imp(SetTarget), "v@:@");
    AddMethod(c.cell, "action", objc_imp(Action), ":@:");
    AddMethod(c.cell, "setAction:", objc_imp(SetAction), "v@::");
    AddMethod(c.cell, "isHighlighted", objc_imp(IsHighlighted), "c@:");
    AddMethod(c.cell, "setHighlighted:", objc_imp(SetHighlighted), "v@:c");
    AddMethod(c.cell, "isScrollable", objc_imp(IsScrollable), "c@:");
    AddMethod(c.cell, "setScrollable:", objc_imp(SetScrollable), "v@:c");
    AddMethod(c.cell, "performClick:", objc_imp(PerformClick), "v@:@");
    AddMethod(c.cell, "dealloc", objc_imp(Dealloc), "v@:");
    objc_registerClassPair(c.cell);
    // Read once for all cell classes: subclasses inherit the variable at the same offset and add
    // none of their own.
    gStateOffset = IvarOffset(c.cell, "_cellState");

    c.buttonCell = NewClass(c.cell, "NSButtonCell");
    AddMethod(c.buttonCell, "buttonType", objc_imp(ButtonType), "Q@:");
    AddMethod(c.buttonCell, "setButtonType:", objc_imp(SetButtonType), "v@:Q");
    AddMethod(c.buttonCell, "bezelStyle", objc_imp(BezelStyle), "Q@:");
    AddMethod(c.buttonCell, "setBezelStyle:", objc_imp(SetBezelStyle), "v@:Q");
    objc_registerClassPair(c.buttonCell);

    // Adds no methods, so its behaviour is that of NSCell under a separate class name.
    c.textFieldCell = NewClass(c.cell, "NSTextFieldCell");
    objc_registerClassPair(c.textFieldCell);

    // Derives from the button cell, so button type and bezel style work here too and share the
    // same state.
    c.popUpButtonCell = NewClass(c.buttonCell, "NSPopUpButtonCell");
    AddMethod(c.popUpButtonCell, "initTextCell:pullsDown:", objc_imp(PopUpInit), "@@:@c");
    // Both inherited initialisers are overridden so that a cell created through either gets its
    // menu.
    AddMethod(c.popUpButtonCell, "initTextCell:", objc_imp(PopUpInitText), "@@:@");
    AddMethod(c.popUpButtonCell, "init", objc_imp(PopUpPlainInit), "@@:");
    AddMethod(c.popUpButtonCell, "menu", objc_imp(Menu), "@@:");
    AddMethod(c.popUpButtonCell, "setMenu:", objc_imp(SetMenu), "v@:@");
    AddMethod(c.popUpButtonCell, "numberOfItems", objc_imp(ItemCount), "q@:");
    AddMethod(c.popUpButtonCell, "indexOfItem:", objc_imp(IndexOfItem), "q@:@");
    AddMethod(c.popUpButtonCell, "itemAtIndex:", objc_imp(ItemAt), "@@:q");
    AddMethod(c.popUpButtonCell, "lastItem", objc_imp(LastItem), "@@:");
    AddMethod(c.popUpButtonCell, "addItemWithTitle:", objc_imp(AddItemWithTitle), "@@:@");
    AddMethod(c.popUpButtonCell, "selectItem:", objc_imp(SelectItem), "v@:@");
    AddMethod(c.popUpButtonCell, "selectItemAtIndex:", objc_imp(SelectItemAt), "v@:q");
    AddMethod(c.popUpButtonCell, "indexOfSelectedItem", objc_imp(IndexOfSelected), "q@:");
    AddMethod(c.popUpButtonCell, "selectedItem", objc_imp(SelectedItem), "@@:");
    AddMethod(c.popUpButtonCell, "titleOfSelectedItem", objc_imp(TitleOfSelected), "@@:");
    AddMethod(c.popUpButtonCell, "pullsDown", objc_imp(PullsDown), "c@:");
    AddMethod(c.popUpButtonCell, "setPullsDown:", objc_imp(SetPullsDown), "v@:c");
    AddMethod(c.popUpButtonCell, "altersStateOfSelectedItem", objc_imp(AltersState), "c@:");
    AddMethod(c.popUpButtonCell, "setAltersStateOfSelectedItem:", objc_imp(SetAltersState), "v@:c");
    AddMethod(c.popUpButtonCell, "autoenablesItems", objc_imp(Autoenables), "c@:");
    AddMethod(c.popUpButtonCell, "setAutoenablesItems:", objc_imp(SetAutoenables), "v@:c");
    AddMethod(c.popUpButtonCell, "objectValue", objc_imp(PopUpObjectValue), "@@:");
    AddMethod(c.popUpButtonCell, "setObjectValue:", objc_imp(PopUpSetObjectValue), "v@:@");
    AddMethod(c.popUpButtonCell, "synchronizeTitleAndSelectedItem", objc_imp(Synchronize), "v@:");
    AddMethod(c.popUpButtonCell, "performClickWithFrame:inView:", objc_imp(PerformClickWithFrame),
              "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}@");
    objc_registerClassPair(c.popUpButtonCell);
}

} // namespace OrvexAppKit
