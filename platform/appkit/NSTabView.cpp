// NSTabView and NSTabViewItem: labels in a strip along the top, the selected item's view in a
// subview over the content rectangle below them (so that a page at (0, 0) of its superview
// starts below the labels), sized to it, and a delegate told of every change of selection
// (tabView:shouldSelectTabViewItem:, tabView:willSelectTabViewItem: and
// tabView:didSelectTabViewItem:, each when it answers). The state lives behind the
// "_tabViewState" and "_tabItemState" instance variables.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Keeps an ordered list of items, at most one of them selected, and shows the selected item's view
// inside one content subview. Insertion, removal, clicks and the select methods change the
// selection through Show, which asks the delegate, swaps the pages and reports the result.
// Geometry is not stored: ContentRect and LabelRects work it out from the current bounds, so
// drawing and hit testing agree. The tab view owns its items, while an item only points back at
// its tab view. That pointer also marks the item as taken, so Insert sets it and Remove and
// Dealloc clear it.
struct TabViewState
{
    std::vector<id> items; // retained
    id selected = nil;     // one of the items
    id delegate = nil;     // not retained
    id content = nil;      // retained: the subview over the content rectangle that holds the page
};

// The state of one item. Its view is kept here whether or not it is on show, so a page survives
// being taken out of the content subview when another item is selected.
struct ItemState
{
    id identifier = nil; // retained
    id label = nil;      // retained
    id view = nil;       // retained
    id tabView = nil;    // not retained
};

ptrdiff_t gViewOffset = 0;
ptrdiff_t gItemOffset = 0;

TabViewState*& ViewSlot(id view) { return IvarAt<TabViewState*>(view, gViewOffset); }
ItemState*& ItemSlot(id item) { return IvarAt<ItemState*>(item, gItemOffset); }

TabViewState& Tabs(id view) { return StateAt<TabViewState>(view, gViewOffset); }

ItemState& Item(id item) { return StateAt<ItemState>(item, gItemOffset); }

// NSTabViewItem.

id ItemInitWithIdentifier(id self, SEL, id identifier)
{
    AssignRetained(Item(self).identifier, identifier);
    // An item has a label object from the start, and the state owns it until ItemSetLabel or
    // ItemDealloc releases it.
    Item(self).label = NewString("");
    return self;
}

id ItemInit(id self, SEL) { return ItemInitWithIdentifier(self, nullptr, nil); }
id ItemIdentifier(id self, SEL) { return Item(self).identifier; }
void ItemSetIdentifier(id self, SEL, id identifier) { AssignRetained(Item(self).identifier, identifier); }
id ItemLabel(id self, SEL) { return Item(self).label; }
id ItemView(id self, SEL) { return Item(self).view; }
id ItemTabView(id self, SEL) { return Item(self).tabView; }

void ItemSetLabel(id self, SEL, id label)
{
    // The copy is made before the old label is released, so passing the current label back in is
    // fine. It also keeps later edits of a mutable string out of the tab view. A nil label is
    // replaced by a new string.
    id copy = label ? objc_msgSend<id>(label, Sel("copy")) : NewString("");
    Release(Item(self).label);
    Item(self).label = copy;
    // A redraw is enough even though the label's width may change, because LabelRects measures the
    // labels afresh on each call.
    if (id tabs = Item(self).tabView)
        objc_msgSend(tabs, Sel("setNeedsDisplay:"), YES);
}

void ShowPage(id tabView, id view);

void ItemSetView(id self, SEL, id view)
{
    ItemState& s = Item(self);
    if (view == s.view)
        return;
    id tabs = s.tabView;
    // Only the selected item's view is in the view tree. For other items the new view is just
    // stored, and Show puts it in place when the item is selected.
    const bool shown = tabs != nil && Tabs(tabs).selected == self;
    // Detached while the state still holds its reference, which AssignRetained then gives up.
    if (shown && s.view)
        objc_msgSend(s.view, Sel("removeFromSuperview"));
    AssignRetained(s.view, view);
    if (shown && view)
        ShowPage(tabs, view);
}

void ItemDealloc(id self, SEL)
{
    // A tab view retains its items, so an item gets here only when no tab view holds it.
    if (ItemState* s = ItemSlot(self))
    {
        Release(s->identifier);
        Release(s->label);
        Release(s->view);
        delete s;
        ItemSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().tabViewItem);
}

// NSTabView.

const CGFloat kStripHeight = 24;

NSRect ContentRect(id tabView)
{
    const NSRect b = objc_msgSend<NSRect>(tabView, Sel("bounds"));
    // Bounds of 200 by 100 leave a content height of 76, starting at y = 24 in a flipped view and
    // at y = 0 otherwise. A view lower than the strip gets height 0, not a negative one.
    const CGFloat height = std::max<CGFloat>(0, b.size.height - kStripHeight);
    // The strip is along the top edge: y up unless the view is flipped.
    return NSMakeRect(b.origin.x, IsFlipped(tabView) ? b.origin.y + kStripHeight : b.origin.y, b.size.width, height);
}

/// The subview that holds the page, over the content rectangle.
id ContentView(id tabView)
{
    TabViewState& s = Tabs(tabView);
    // Made when the first page is shown, so a tab view whose items have no views has no content
    // subview. The reference from alloc is kept until Dealloc.
    if (s.content == nil)
    {
        s.content = objc_msgSend<id>(objc_msgSend<id>(TheClasses().view, Sel("alloc")), Sel("initWithFrame:"),
                                     ContentRect(tabView));
        objc_msgSend(tabView, Sel("addSubview:"), s.content);
    }
    return s.content;
}

void ShowPage(id tabView, id view)
{
    id content = ContentView(tabView);
    // The page fills the content subview in that view's own coordinates, hence the origin (0, 0)
    // and only the size of its frame.
    objc_msgSend(view, Sel("setFrame:"), NSRect{{0, 0}, objc_msgSend<NSRect>(content, Sel("frame")).size});
    objc_msgSend(content, Sel("addSubview:"), view);
}

void Layout(id tabView)
{
    // The content subview is resized first, because the page below takes its size from it.
    if (id content = Tabs(tabView).content)
        objc_msgSend(content, Sel("setFrame:"), ContentRect(tabView));
    id selected = Tabs(tabView).selected;
    if (selected && Item(selected).view)
        objc_msgSend(Item(selected).view, Sel("setFrame:"),
                     NSRect{{0, 0}, objc_msgSend<NSRect>(ContentView(tabView), Sel("frame")).size});
}

/// The label of each item in the strip, left to right.
std::vector<NSRect> LabelRects(id tabView)
{
    const NSRect b = objc_msgSend<NSRect>(tabView, Sel("bounds"));
    // With y up the strip begins where the content rectangle ends: at 76 for bounds 100 high.
    const CGFloat y = IsFlipped(tabView) ? b.origin.y : b.origin.y + b.size.height - kStripHeight;
    std::vector<NSRect> rects;
    CGFloat x = b.origin.x;
    for (id item : Tabs(tabView).items)
    {
        // A text 37.4 wide gives ceil 38 plus 20, so 58, and the next label starts 58 further
        // right. The rectangles are not limited to the bounds, so many items can run past the
        // right edge.
        const CGFloat width = std::ceil(LabelWidth(TextOf(Item(item).label), nil)) + 20;
        rects.push_back(NSMakeRect(x, y, width, kStripHeight));
        x += width;
    }
    return rects;
}

bool DelegateAnswers(id delegate, const char* selector)
{
    // Asked before each delegate call, so a delegate may implement just some of the methods.
    return delegate != nil && objc_msgSend<BOOL>(delegate, Sel("respondsToSelector:"), Sel(selector));
}

/// Shows item (nil: none) and tells the delegate; false when the delegate refused.
bool Show(id self, id item)
{
    TabViewState& s = Tabs(self);
    // Selecting the current item again succeeds without telling the delegate or touching the
    // pages.
    if (item == s.selected)
        return true;
    id delegate = s.delegate;
    // Asked before anything changes, so a refusal leaves the selection and the page as they were.
    // Going to no item is not put to the delegate, and Remove relies on that.
    if (item != nil && DelegateAnswers(delegate, "tabView:shouldSelectTabViewItem:") &&
        !objc_msgSend<BOOL>(delegate, Sel("tabView:shouldSelectTabViewItem:"), self, item))
        return false;
    // The delegate's handlers may release the tab view, which is still needed to the end of this
    // function.
    Held hold(self);
    if (item != nil && DelegateAnswers(delegate, "tabView:willSelectTabViewItem:"))
        objc_msgSend(delegate, Sel("tabView:willSelectTabViewItem:"), self, item);
    // The old page leaves before the new one enters, so that the two do not overlap in the content
    // subview.
    if (s.selected && Item(s.selected).view)
        objc_msgSend(Item(s.selected).view, Sel("removeFromSuperview"));
    s.selected = item;
    if (item && Item(item).view)
        ShowPage(self, Item(item).view);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
    // Read again, because the calls above may have led to another delegate being set, and the old
    // one is not retained.
    delegate = Tabs(self).delegate;
    if (item != nil && DelegateAnswers(delegate, "tabView:didSelectTabViewItem:"))
        objc_msgSend(delegate, Sel("tabView:didSelectTabViewItem:"), self, item);
    return true;
}

NSInteger IndexOf(id self, SEL, id item)
{
    const auto& items = Tabs(self).items;
    auto it = std::find(items.begin(), items.end(), item);
    // Items are compared by identity, not with isEqual:. NSNotFound is the answer for nil as well,
    // since Insert never stores it.
    return it == items.end() ? NSNotFound : NSInteger(it - items.begin());
}

void Insert(id self, SEL, id item, NSInteger index)
{
    TabViewState& s = Tabs(self);
    // An index equal to the count is allowed and appends. An item that already has a tab view is
    // refused, even if it is this one, so no item is in the list twice.
    if (item == nil || Item(item).tabView != nil || index < 0 || index > NSInteger(s.items.size()))
    {
        std::fprintf(stderr, "AppKit: insertTabViewItem:atIndex: %s: refused\n",
                     item == nil                 ? "of nil"
                     : Item(item).tabView != nil ? "of an item of a tab view"
                                                 : "beyond the items");
        return;
    }
    // The vector holds bare pointers, so this is the list's reference. Remove and Dealloc release
    // it.
    Retain(item);
    s.items.insert(s.items.begin() + index, item);
    Item(item).tabView = self;
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
    if (s.selected == nil)
        Show(self, item); // a tab view with items always shows one
}

void Add(id self, SEL, id item) { Insert(self, nullptr, item, NSInteger(Tabs(self).items.size())); }

void Remove(id self, SEL, id item)
{
    TabViewState& s = Tabs(self);
    const NSInteger index = IndexOf(self, nullptr, item);
    if (index == NSNotFound)
        return;
    Held hold(self);
    // The list may own the last reference, yet the item is still used after delegate code has run.
    Held holdItem(item);
    // The selection moves while the item is still in the list, so its neighbors can be found by
    // index. Of three items, removing the first or the third selects the second. Removing the only
    // one selects nil.
    if (s.selected == item)
    {
        // The next item takes its place, or the one before it when it was the last.
        id next = index + 1 < NSInteger(s.items.size()) ? s.items[size_t(index + 1)]
                  : index > 0                           ? s.items[size_t(index - 1)]
                                                        : nil;
        // When the delegate refuses the neighbor, the selection is cleared instead, because an
        // item that leaves the list must not stay selected.
        if (!Show(self, next))
            Show(self, nil);
    }
    auto& items = Tabs(self).items;
    // Searched for again instead of using index, since delegate code run by Show may have inserted
    // items in front of it.
    items.erase(std::find(items.begin(), items.end(), item));
    // With the back pointer cleared, Insert accepts the item again, here or in another tab view.
    Item(item).tabView = nil;
    Release(item);
    objc_msgSend(self, Sel("setNeedsDisplay:"), YES);
}

void Select(id self, SEL, id item)
{
    // A nil item is let through and clears the selection.
    if (item != nil && IndexOf(self, nullptr, item) == NSNotFound)
    {
        std::fprintf(stderr, "AppKit: selectTabViewItem: of an item of another tab view: ignored\n");
        return;
    }
    Show(self, item);
}

void SelectAt(id self, SEL, NSInteger index)
{
    const auto& items = Tabs(self).items;
    // Here the count itself is out of range, unlike in Insert, where it means the end. The signed
    // index is tested for negative values before it is cast to size_t.
    if (index < 0 || index >= NSInteger(items.size()))
    {
        std::fprintf(stderr, "AppKit: selectTabViewItemAtIndex: %ld of %zu items: ignored\n", long(index),
                     items.size());
        return;
    }
    Show(self, items[size_t(index)]);
}

id ItemAt(id self, SEL, NSInteger index)
{
    const auto& items = Tabs(self).items;
    if (index < 0 || index >= NSInteger(items.size()))
    {
        std::fprintf(stderr, "AppKit: tabViewItemAtIndex: %ld of %zu items: nil\n", long(index), items.size());
        return nil;
    }
    return items[size_t(index)];
}

NSInteger Count(id self, SEL) { return NSInteger(Tabs(self).items.size()); }
id Selected(id self, SEL) { return Tabs(self).selected; }
id Delegate(id self, SEL) { return Tabs(self).delegate; }
void SetDelegate(id self, SEL, id delegate) { Tabs(self).delegate = delegate; }
NSRect Content(id self, SEL) { return ContentRect(self); }

id Items(id self, SEL)
{
    const auto& items = Tabs(self).items;
    // The array is a snapshot that retains the items, so a caller can add or remove items while
    // going through it.
    return objc_msgSend<id>(objc_getClass("NSArray"), Sel("arrayWithObjects:count:"), items.data(),
                            NSUInteger(items.size()));
}

void MouseDown(id self, SEL, id event)
{
    // The event's location is in window coordinates, and a nil source view stands for the window.
    const NSPoint local = objc_msgSend<NSPoint>(self, Sel("convertPoint:fromView:"),
                                                objc_msgSend<NSPoint>(event, Sel("locationInWindow")), nil);
    const std::vector<NSRect> labels = LabelRects(self);
    for (size_t i = 0; i < labels.size(); ++i)
        if (NSPointInRect(local, labels[i]))
        {
            // LabelRects goes through the items in order, so label i belongs to item i. The
            // delegate may still refuse the click. A click outside the labels does nothing.
            Show(self, Tabs(self).items[i]);
            return;
        }
}

void DrawRect(id self, SEL, NSRect)
{
    CGContextRef port = CurrentPort();
    if (port == nullptr)
        return;
    const TabViewState& s = Tabs(self);
    StrokeRect(port, ContentRect(self), 0xFF8A8A8A);
    const std::vector<NSRect> labels = LabelRects(self);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // At most one label is drawn as selected. When the selection is nil, no item matches it.
        const bool selected = s.items[i] == s.selected;
        FillRect(port, labels[i], selected ? 0xFFFFFFFF : 0xFFDCDCDC);
        StrokeRect(port, labels[i], 0xFF8A8A8A);
        DrawLabel(port, self, labels[i], TextOf(Item(s.items[i]).label), nil, 0xFF1A1A1A, true);
    }
}

void Dealloc(id self, SEL)
{
    if (TabViewState* s = ViewSlot(self))
    {
        for (id item : s->items)
        {
            // An item may outlive the tab view if someone else retains it. Cleared here, its
            // pointer does not lead ItemSetLabel or ItemSetView to a freed view.
            Item(item).tabView = nil;
            Release(item);
        }
        Release(s->content);
        delete s;
        ViewSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().tabView);
}

} // namespace

NSRect TabLabelRect(id tabView, NSInteger index)
{
    const std::vector<NSRect> labels = LabelRects(tabView);
    // An index outside the items gives an empty rectangle, so callers need not check the count
    // first.
    return index >= 0 && index < NSInteger(labels.size()) ? labels[size_t(index)] : NSZeroRect;
}

void MakeTabViewClasses(Classes& c)
{
    c.tabViewItem = NewClass(objc_getClass("NSObject"), "NSTabViewItem");
    class_addIvar(c.tabViewItem, "_tabItemState", sizeof(void*), 3, "^v");
    AddMethod(c.tabViewItem, "initWithIdentifier:", objc_imp(ItemInitWithIdentifier), "@@:@");
    AddMethod(c.tabViewItem, "init", objc_imp(ItemInit), "@@:");
    AddMethod(c.tabViewItem, "identifier", objc_imp(ItemIdentifier), "@@:");
    AddMethod(c.tabViewItem, "setIdentifier:", objc_imp(ItemSetIdentifier), "v@:@");
    AddMethod(c.tabViewItem, "label", objc_imp(ItemLabel), "@@:");
    AddMethod(c.tabViewItem, "setLabel:", objc_imp(ItemSetLabel), "v@:@");
    AddMethod(c.tabViewItem, "view", objc_imp(ItemView), "@@:");
    AddMethod(c.tabViewItem, "setView:", objc_imp(ItemSetView), "v@:@");
    AddMethod(c.tabViewItem, "tabView", objc_imp(ItemTabView), "@@:");
    AddMethod(c.tabViewItem, "dealloc", objc_imp(ItemDealloc), "v@:");
    objc_registerClassPair(c.tabViewItem);
    gItemOffset = IvarOffset(c.tabViewItem, "_tabItemState");

    c.tabView = NewClass(c.view, "NSTabView");
    class_addIvar(c.tabView, "_tabViewState", sizeof(void*), 3, "^v");
    AddMethod(c.tabView, "addTabViewItem:", objc_imp(Add), "v@:@");
    // The "q" is a 64-bit integer, so NSInteger must have that width wherever this string is used.
    AddMethod(c.tabView, "insertTabViewItem:atIndex:", objc_imp(Insert), "v@:@q");
    AddMethod(c.tabView, "removeTabViewItem:", objc_imp(Remove), "v@:@");
    AddMethod(c.tabView, "selectTabViewItem:", objc_imp(Select), "v@:@");
    AddMethod(c.tabView, "selectTabViewItemAtIndex:", objc_imp(SelectAt), "v@:q");
    AddMethod(c.tabView, "selectedTabViewItem", objc_imp(Selected), "@@:");
    AddMethod(c.tabView, "indexOfTabViewItem:", objc_imp(IndexOf), "q@:@");
    AddMethod(c.tabView, "tabViewItemAtIndex:", objc_imp(ItemAt), "@@:q");
    AddMethod(c.tabView, "numberOfTabViewItems", objc_imp(Count), "q@:");
    AddMethod(c.tabView, "tabViewItems", objc_imp(Items), "@@:");
    AddMethod(c.tabView, "delegate", objc_imp(Delegate), "@@:");
    AddMethod(c.tabView, "setDelegate:", objc_imp(SetDelegate), "v@:@");
    AddMethod(c.tabView, "contentRect", objc_imp(Content), "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(c.tabView, "mouseDown:", objc_imp(MouseDown), "v@:@");
    // The frames of the content subview and the page are stored, unlike the label rectangles, so
    // they have to be set again when the tab view's size changes.
    AddLayoutOnResize<Layout>(c.tabView);
    AddMethod(c.tabView, "drawRect:", objc_imp(DrawRect), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    AddMethod(c.tabView, "dealloc", objc_imp(Dealloc), "v@:");
    objc_registerClassPair(c.tabView);
    // ViewSlot and Tabs use this offset, so no tab view may be used before this line has run.
    gViewOffset = IvarOffset(c.tabView, "_tabViewState");
}

} // namespace OrvexAppKit
