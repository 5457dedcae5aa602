// NSMenu and NSMenuItem, and the tracking of a shown menu: the user's choice comes from the
// modal script's pop-up answers while the loop runs in the event-tracking mode. The state lives
// behind the "_menuState" and "_itemState" instance variables.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/appkit/AppKitPrivate.h"

namespace OrvexAppKit {
namespace {

// Ownership runs downwards only: a menu retains its items and an item its sub-menu. The links back
// up are plain pointers, which avoids retain cycles but means they must be cleared by hand when
// the object above goes away.
struct MenuState
{
    id title = nil;          // retained
    std::vector<id> items;   // retained
    bool autoenables = true; // items follow their targets, not their own flag
    id supermenu = nil;      // not retained
};

struct ItemState
{
    id title = nil; // retained
    SEL action = nullptr;
    id target = nil;        // not retained
    id keyEquivalent = nil; // retained
    id submenu = nil;       // retained
    id menu = nil;          // not retained: the menu that holds it
    id represented = nil;   // retained
    NSInteger state = 0;    // 1 on, 0 off, -1 mixed
    NSInteger tag = 0;
    bool enabled = true;
    bool separator = false;
};

// Both offsets are zero until MakeMenuClasses has registered the classes; the accessors below
// depend on them.
ptrdiff_t gMenuOffset = 0;
ptrdiff_t gItemOffset = 0;

// The slots give the raw state pointer, which may be null. The dealloc methods use them to free
// the state and clear the pointer; the other methods go through Menu and Item.
MenuState*& MenuSlot(id menu) { return IvarAt<MenuState*>(menu, gMenuOffset); }
ItemState*& ItemSlot(id item) { return IvarAt<ItemState*>(item, gItemOffset); }

MenuState& Menu(id menu) { return StateAt<MenuState>(menu, gMenuOffset); }

ItemState& Item(id item) { return StateAt<ItemState>(item, gItemOffset); }

// NSMenuItem.

id ItemInitWithTitle(id self, SEL, id title, SEL action, id key)
{
    // The title and key equivalent are copied, so a mutable string changed later by the caller
    // does not change the item.
    ItemState& s = Item(self);
    AssignCopied(s.title, title);
    AssignCopied(s.keyEquivalent, key);
    s.action = action;
    return self;
}

id ItemInit(id self, SEL)
{
    // Sent as a message rather than called directly, so that a subclass's override of the longer
    // initializer runs as well.
    return objc_msgSend<id>(self, Sel("initWithTitle:action:keyEquivalent:"), nil, static_cast<SEL>(nullptr), nil);
}

id ItemSeparator(id, SEL)
{
    id item = objc_msgSend<id>(objc_msgSend<id>(TheClasses().menuItem, Sel("alloc")), Sel("init"));
    Item(item).separator = true;
    // IsItemEnabled rejects separators by their own flag; this one makes isEnabled, which returns
    // the stored value, agree with it.
    Item(item).enabled = false;
    return objc_msgSend<id>(item, Sel("autorelease"));
}

id ItemTitle(id self, SEL) { return Item(self).title; }
void ItemSetTitle(id self, SEL, id title) { AssignCopied(Item(self).title, title); }
SEL ItemAction(id self, SEL) { return Item(self).action; }
void ItemSetAction(id self, SEL, SEL action) { Item(self).action = action; }
id ItemTarget(id self, SEL) { return Item(self).target; }
void ItemSetTarget(id self, SEL, id target) { Item(self).target = target; }
id ItemKey(id self, SEL) { return Item(self).keyEquivalent; }
void ItemSetKey(id self, SEL, id key) { AssignCopied(Item(self).keyEquivalent, key); }
NSInteger ItemState_(id self, SEL) { return Item(self).state; }
// Stores only the sign of the value: 5 becomes 1, -3 becomes -1 and 0 stays 0. Describe relies on
// this when it tests for exactly 1.
void ItemSetState(id self, SEL, NSInteger state) { Item(self).state = state > 0 ? 1 : state < 0 ? -1 : 0; }
// Reports the item's own flag, even in a menu that autoenables its items. Whether the item can
// really be chosen is decided by IsItemEnabled, and the two can differ.
BOOL ItemIsEnabled(id self, SEL) { return Item(self).enabled ? YES : NO; }
void ItemSetEnabled(id self, SEL, BOOL flag) { Item(self).enabled = flag != NO; }
BOOL ItemIsSeparator(id self, SEL) { return Item(self).separator ? YES : NO; }
id ItemSubmenu(id self, SEL) { return Item(self).submenu; }
BOOL ItemHasSubmenu(id self, SEL) { return Item(self).submenu ? YES : NO; }
id ItemMenu(id self, SEL) { return Item(self).menu; }
NSInteger ItemTag(id self, SEL) { return Item(self).tag; }
void ItemSetTag(id self, SEL, NSInteger tag) { Item(self).tag = tag; }
id ItemRepresented(id self, SEL) { return Item(self).represented; }
void ItemSetRepresented(id self, SEL, id object) { AssignRetained(Item(self).represented, object); }

void ItemSetSubmenu(id self, SEL, id submenu)
{
    ItemState& s = Item(self);
    // A sub-menu has one supermenu link, so one that already hangs under a different menu is
    // turned away before anything is changed. Passing nil skips the test and detaches the present
    // sub-menu.
    if (submenu != nil && Menu(submenu).supermenu != nil && Menu(submenu).supermenu != s.menu)
    {
        std::fprintf(stderr, "AppKit: setSubmenu: of a menu that is already another menu's sub-menu: refused\n");
        return;
    }
    // The old sub-menu is unlinked while it is surely alive, since the assignment below may
    // release its last reference. Setting the same sub-menu again also works: its link is cleared
    // here and set again at the end.
    if (s.submenu)
        Menu(s.submenu).supermenu = nil;
    AssignRetained(s.submenu, submenu);
    // This is nil while the item is in no menu; MenuInsert fills the link in when the item is
    // added to one.
    if (submenu)
        Menu(submenu).supermenu = s.menu;
}

void ItemDealloc(id self, SEL)
{
    // The pointer is tested because an item may be freed without ever having had a state.
    if (ItemState* s = ItemSlot(self))
    {
        // The sub-menu may outlive this item if someone else retains it. With its link left set,
        // ItemSetSubmenu would refuse it for an item of another menu.
        if (s->submenu)
            Menu(s->submenu).supermenu = nil;
        Release(s->title);
        Release(s->keyEquivalent);
        Release(s->submenu);
        Release(s->represented);
        delete s;
        ItemSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().menuItem);
}

// NSMenu.

id MenuInitWithTitle(id self, SEL, id title)
{
    AssignCopied(Menu(self).title, title);
    return self;
}

// Calls the function directly, so a subclass's override of initWithTitle: is not run from here,
// unlike in ItemInit.
id MenuInit(id self, SEL) { return MenuInitWithTitle(self, nullptr, nil); }

id MenuTitle(id self, SEL) { return Menu(self).title; }
void MenuSetTitle(id self, SEL, id title) { AssignCopied(Menu(self).title, title); }
BOOL MenuAutoenables(id self, SEL) { return Menu(self).autoenables ? YES : NO; }
void MenuSetAutoenables(id self, SEL, BOOL flag) { Menu(self).autoenables = flag != NO; }
NSInteger MenuCount(id self, SEL) { return NSInteger(Menu(self).items.size()); }
id MenuSupermenu(id self, SEL) { return Menu(self).supermenu; }

void MenuInsert(id self, SEL, id item, NSInteger index)
{
    MenuState& s = Menu(self);
    // The nil test must come first, because the next one reads the item's state. An index equal to
    // the count is allowed and appends: with 3 items, 0 to 3 are accepted and 4 is refused. An
    // item can be in one menu at a time, as it has a single link back.
    if (item == nil || Item(item).menu != nil || index < 0 || index > NSInteger(s.items.size()))
    {
        std::fprintf(stderr, "AppKit: insertItem:atIndex: %s: refused\n",
                     item == nil              ? "of nil"
                     : Item(item).menu != nil ? "of an item that is in a menu already"
                                              : "beyond the items");
        return;
    }
    // This retain belongs to the items vector; MenuRemoveAt or MenuDealloc gives it back.
    Retain(item);
    s.items.insert(s.items.begin() + index, item);
    Item(item).menu = self;
    // A sub-menu attached while the item was in no menu has no supermenu yet, so it is linked now.
    if (id sub = Item(item).submenu)
        Menu(sub).supermenu = self;
}

// Appends through MenuInsert, so nil and items that are already in a menu are refused here too.
void MenuAdd(id self, SEL, id item) { MenuInsert(self, nullptr, item, NSInteger(Menu(self).items.size())); }

id MenuAddWithTitle(id self, SEL, id title, SEL action, id key)
{
    id item = objc_msgSend<id>(TheClasses().menuItem, Sel("alloc"));
    item = objc_msgSend<id>(item, Sel("initWithTitle:action:keyEquivalent:"), title, action, key);
    MenuAdd(self, nullptr, item);
    // Gives back the retain from alloc, which leaves the menu as the owner. The item returned is
    // not retained for the caller and may be gone once it is removed from the menu.
    Release(item);
    return item;
}

id MenuItemAt(id self, SEL, NSInteger index)
{
    const MenuState& s = Menu(self);
    if (index < 0 || index >= NSInteger(s.items.size()))
    {
        std::fprintf(stderr, "AppKit: itemAtIndex: %ld of a menu of %zu items: nil\n", long(index), s.items.size());
        return nil;
    }
    // The result is still owned by the menu; a caller that keeps it past a removal must retain it.
    return s.items[size_t(index)];
}

NSInteger MenuIndexOf(id self, SEL, id item)
{
    const auto& items = Menu(self).items;
    // Looks for the same object, not for an equal title; an item that is absent gives -1.
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : NSInteger(it - items.begin());
}

NSInteger MenuIndexOfTitle(id self, SEL, id title)
{
    // Titles are compared as text and the search runs from the top, so of two items with the same
    // title the first one is found. No match gives -1.
    const std::string wanted = TextOf(title);
    const auto& items = Menu(self).items;
    for (size_t i = 0; i < items.size(); ++i)
        if (wanted == TextOf(Item(items[i]).title))
            return NSInteger(i);
    return -1;
}

void MenuRemoveAt(id self, SEL, NSInteger index)
{
    MenuState& s = Menu(self);
    if (index < 0 || index >= NSInteger(s.items.size()))
    {
        std::fprintf(stderr, "AppKit: removeItemAtIndex: %ld beyond the items: ignored\n", long(index));
        return;
    }
    // The pointer is saved before the erase, which closes the gap in the vector and moves the
    // later items down by one index.
    id item = s.items[size_t(index)];
    s.items.erase(s.items.begin() + index);
    // The link is cleared before the release, since the release may free the item. If someone else
    // retains it, it can then be added to a menu again.
    Item(item).menu = nil;
    Release(item);
}

void MenuRemove(id self, SEL, id item)
{
    // An item that is not in this menu, nil included, gives -1 and is ignored without a message.
    const NSInteger index = MenuIndexOf(self, nullptr, item);
    if (index >= 0)
        MenuRemoveAt(self, nullptr, index);
}

void MenuRemoveAll(id self, SEL)
{
    // Removes from the end, so no remaining item has to be moved. The size is read afresh in each
    // round.
    while (!Menu(self).items.empty())
        MenuRemoveAt(self, nullptr, NSInteger(Menu(self).items.size()) - 1);
}

id MenuItemArray(id self, SEL)
{
    const auto& items = Menu(self).items;
    // The array is a snapshot with its own retains: later changes to the menu do not show in it,
    // and changing the menu while walking it is fine.
    return objc_msgSend<id>(objc_getClass("NSArray"), Sel("arrayWithObjects:count:"), items.data(),
                            NSUInteger(items.size()));
}

void MenuSetSubmenuForItem(id self, SEL, id submenu, id item)
{
    // The nil test protects the read of the item's state. The remaining checks on the sub-menu are
    // those of ItemSetSubmenu.
    if (item == nil || Item(item).menu != self)
    {
        std::fprintf(stderr, "AppKit: setSubmenu:forItem: with an item of another menu: refused\n");
        return;
    }
    ItemSetSubmenu(item, nullptr, submenu);
}

void MenuDealloc(id self, SEL)
{
    if (MenuState* s = MenuSlot(self))
    {
        for (id item : s->items)
        {
            // Items retained elsewhere outlive the menu, and without this their link would point
            // to freed memory.
            Item(item).menu = nil;
            Release(item);
        }
        Release(s->title);
        delete s;
        MenuSlot(self) = nullptr;
    }
    SuperDealloc(self, TheClasses().menu);
}

/// The menu as the record shows it, one line per item.
std::string Describe(id menu)
{
    // A checked Bold, a separator, a disabled Cut and a More with a sub-menu give the four lines
    // "[x] Bold", "---", "Cut (disabled)" and "More >". Sub-menus are only marked; their own items
    // are not listed.
    std::string text;
    for (id item : Menu(menu).items)
    {
        const ItemState& s = Item(item);
        if (!text.empty())
            text += "\n";
        if (s.separator)
        {
            text += "---";
            continue;
        }
        text += s.state == 1 ? "[x] " : s.state < 0 ? "[-] " : "";
        text += TextOf(s.title);
        // Asks for the effective state, so an item disabled by autoenabling is marked even if its
        // own flag is on.
        if (!IsItemEnabled(item))
            text += " (disabled)";
        if (s.submenu)
            text += " >";
    }
    return text;
}

} // namespace

bool IsItemEnabled(id item)
{
    const ItemState& s = Item(item);
    if (s.separator)
        return false;
    // The item's own flag counts only when it is in no menu or its menu does not autoenable; past
    // this point it is ignored.
    if (s.menu == nil || !Menu(s.menu).autoenables)
        return s.enabled;
    // Autoenabling: an item with a sub-menu, or whose action finds a target.
    if (s.submenu)
        return true;
    // An action without a target counts as enabled, as no particular receiver is named. A target
    // that does not respond to the action disables the item, even after setEnabled: with YES, and
    // so does having no action at all.
    return s.action != nullptr &&
           (s.target == nil || objc_msgSend<BOOL>(s.target, Sel("respondsToSelector:"), s.action));
}

// Shows the menu and returns the chosen item without a retain, or nil if nothing was chosen. The
// item's action is not sent here; that is left to the caller.
id TrackMenu(id menu, const char* asker, NSInteger& topIndex)
{
    // Set before anything can fail, so each early return leaves -1 behind.
    topIndex = -1;
    RequestRecord record;
    record.request = OrvexRequestPopUpMenu;
    record.asker = asker;
    record.title = TextOf(Menu(menu).title);
    // The description is taken before the request is answered, so it shows the menu as it was when
    // it opened.
    record.menu = Describe(menu);
    AnswerCopy answer;
    if (!AnswerRequest(record, reinterpret_cast<CFStringRef>(NSEventTrackingRunLoopMode), answer) ||
        answer.response < 0)
        return nil; // dismissed
    // Down the sub-menus the answer names; each step must be an item that can be chosen.
    std::vector<NSInteger> path{answer.response};
    // The response is the index in the top menu and the rest are indexes one level further down
    // each. A response of 2 with sub-menu items {0} means item 2, then item 0 of its sub-menu.
    path.insert(path.end(), answer.submenuItems.begin(), answer.submenuItems.end());
    id shown = menu;
    id item = nil;
    std::string where = "item";
    for (size_t depth = 0; depth < path.size(); ++depth)
    {
        // Read afresh at each level, because shown moves down to the next sub-menu at the end of
        // the loop.
        const auto& items = Menu(shown).items;
        const NSInteger index = path[depth];
        where += " " + std::to_string(index);
        if (index >= NSInteger(items.size()))
        {
            std::fprintf(stderr, "AppKit: %s: the scripted %s is beyond the menu: nothing chosen\n", asker,
                         where.c_str());
            return nil;
        }
        item = items[size_t(index)];
        const bool last = depth + 1 == path.size();
        // The last step must land on an item without a sub-menu, and each earlier step must open
        // one. A disabled item stops the walk at any level, so nothing below it can be reached.
        if (!IsItemEnabled(item) || (last && Item(item).submenu) || (!last && !Item(item).submenu))
        {
            std::fprintf(stderr, "AppKit: %s: the scripted %s cannot be chosen (%s): nothing chosen\n", asker,
                         where.c_str(),
                         !IsItemEnabled(item) ? "disabled or a separator"
                         : last               ? "it opens a sub-menu"
                                              : "it has no sub-menu");
            return nil;
        }
        // After the last step this is nil, but the loop ends before it is used.
        shown = Item(item).submenu;
    }
    // Only a choice in the top menu has an index there. One made inside a sub-menu leaves -1, so a
    // caller has to use the returned item instead.
    if (path.size() == 1)
        topIndex = path[0];
    return item;
}

void MakeMenuClasses(Classes& c)
{
    c.menuItem = NewClass(objc_getClass("NSObject"), "NSMenuItem");
    // Room for one pointer to the state, aligned to 8 bytes (the 3 is a base-2 logarithm). It has
    // to be added before the class is registered.
    class_addIvar(c.menuItem, "_itemState", sizeof(void*), 3, "^v");
    // The type string lists the result, then self and the selector, then the arguments: here an
    // object is returned, and a title, a selector and a key are taken. It must match the
    // function's signature, since the runtime does not check it.
    AddMethod(c.menuItem, "initWithTitle:action:keyEquivalent:", objc_imp(ItemInitWithTitle), "@@:@:@");
    AddMethod(c.menuItem, "init", objc_imp(ItemInit), "@@:");
    AddClassMethod(c.menuItem, "separatorItem", objc_imp(ItemSeparator), "@@:");
    AddMethod(c.menuItem, "title", objc_imp(ItemTitle), "@@:");
    AddMethod(c.menuItem, "setTitle:", objc_imp(ItemSetTitle), "v@:@");
    AddMethod(c.menuItem, "action", objc_imp(ItemAction), ":@:");
    AddMethod(c.menuItem, "setAction:", objc_imp(ItemSetAction), "v@::");
    AddMethod(c.menuItem, "target", objc_imp(ItemTarget), "@@:");
    AddMethod(c.menuItem, "setTarget:", objc_imp(ItemSetTarget), "v@:@");
    AddMethod(c.menuItem, "keyEquivalent", objc_imp(ItemKey), "@@:");
    AddMethod(c.menuItem, "setKeyEquivalent:", objc_imp(ItemSetKey), "v@:@");
    AddMethod(c.menuItem, "state", objc_imp(ItemState_), "q@:");
    AddMethod(c.menuItem, "setState:", objc_imp(ItemSetState), "v@:q");
    AddMethod(c.menuItem, "isEnabled", objc_imp(ItemIsEnabled), "c@:");
    AddMethod(c.menuItem, "setEnabled:", objc_imp(ItemSetEnabled), "v@:c");
    AddMethod(c.menuItem, "isSeparatorItem", objc_imp(ItemIsSeparator), "c@:");
    AddMethod(c.menuItem, "submenu", objc_imp(ItemSubmenu), "@@:");
    AddMethod(c.menuItem, "setSubmenu:", objc_imp(ItemSetSubmenu), "v@:@");
    AddMethod(c.menuItem, "hasSubmenu", objc_imp(ItemHasSubmenu), "c@:");
    AddMethod(c.menuItem, "menu", objc_imp(ItemMenu), "@@:");
    AddMethod(c.menuItem, "tag", objc_imp(ItemTag), "q@:");
    AddMethod(c.menuItem, "setTag:", objc_imp(ItemSetTag), "v@:q");
    AddMethod(c.menuItem, "representedObject", objc_imp(ItemRepresented), "@@:");
    AddMethod(c.menuItem, "setRepresentedObject:", objc_imp(ItemSetRepresented), "v@:@");
    AddMethod(c.menuItem, "dealloc", objc_imp(ItemDealloc), "v@:");
    objc_registerClassPair(c.menuItem);
    // Read once the class is registered and its layout settled; Item and ItemSlot work only from
    // here on.
    gItemOffset = IvarOffset(c.menuItem, "_itemState");

    c.menu = NewClass(objc_getClass("NSObject"), "NSMenu");
    class_addIvar(c.menu, "_menuState", sizeof(void*), 3, "^v");
    AddMethod(c.menu, "initWithTitle:", objc_imp(MenuInitWithTitle), "@@:@");
    AddMethod(c.menu, "init", objc_imp(MenuInit), "@@:");
    AddMethod(c.menu, "title", objc_imp(MenuTitle), "@@:");
    AddMethod(c.menu, "setTitle:", objc_imp(MenuSetTitle), "v@:@");
    AddMethod(c.menu, "autoenablesItems", objc_imp(MenuAutoenables), "c@:");
    AddMethod(c.menu, "setAutoenablesItems:", objc_imp(MenuSetAutoenables), "v@:c");
    AddMethod(c.menu, "numberOfItems", objc_imp(MenuCount), "q@:");
    AddMethod(c.menu, "supermenu", objc_imp(MenuSupermenu), "@@:");
    AddMethod(c.menu, "addItem:", objc_imp(MenuAdd), "v@:@");
    AddMethod(c.menu, "insertItem:atIndex:", objc_imp(MenuInsert), "v@:@q");
    AddMethod(c.menu, "addItemWithTitle:action:keyEquivalent:", objc_imp(MenuAddWithTitle), "@@:@:@");
    AddMethod(c.menu, "itemAtIndex:", objc_imp(MenuItemAt), "@@:q");
    AddMethod(c.menu, "indexOfItem:", objc_imp(MenuIndexOf), "q@:@");
    AddMethod(c.menu, "indexOfItemWithTitle:", objc_imp(MenuIndexOfTitle), "q@:@");
    AddMethod(c.menu, "removeItemAtIndex:", objc_imp(MenuRemoveAt), "v@:q");
    AddMethod(c.menu, "removeItem:", objc_imp(MenuRemove), "v@:@");
    AddMethod(c.menu, "removeAllItems", objc_imp(MenuRemoveAll), "v@:");
    AddMethod(c.menu, "itemArray", objc_imp(MenuItemArray), "@@:");
    AddMethod(c.menu, "setSubmenu:forItem:", objc_imp(MenuSetSubmenuForItem), "v@:@@");
    AddMethod(c.menu, "dealloc", objc_imp(MenuDealloc), "v@:");
    objc_registerClassPair(c.menu);
    // As with the items, menus can be used only after this offset is known.
    gMenuOffset = IvarOffset(c.menu, "_menuState");
}

} // namespace OrvexAppKit
