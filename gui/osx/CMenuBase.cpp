/*
 * Builds an NSMenu through the Objective-C runtime and ties its items to actions and sub-menus.
 * The Add methods append one record for each native item, null for separators and plain titles,
 * and the index lookups rely on both lists running in step. Selectable items send
 * menuItemSelected: to one shared target, made with the command bound to ExecuteItem, while
 * ExecuteAction runs the action recorded at an index. In the other direction, an action's enabled
 * event reaches its native item through the record.
 */
#include "gui/osx/CMenuBase.h"

#include "datamodel/IConstAction.h"
#include "gui/osx/OSXSystemServices.h"
#include "platform/appkit/AppKit.h"

namespace Orvex::GUI {

namespace {

SEL S(char const* name) { return sel_registerName(name); }

/// An autoreleased NSString of the UTF-8 text ("" for null).
id AutoreleasedString(char const* text) { return objc_msgSend<id>(StringToNative(text), S("autorelease")); }

} // namespace

// A record carries either an action or a sub-menu, the other being null. The index is fixed here
// and later used to find the native item.
CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action, bool ownedAction, IMenu* subMenu,
                                bool ownedSubMenu, int index, CMenuBase* menu)
    : action(action, ownedAction ? 1 : 0), subMenu(subMenu, ownedSubMenu ? 1 : 0),
      enableCommand(this, &CItemData::OnActionEnabledChanged), index(index), menu(menu)
{
}

void CMenuBase::CItemData::OnActionEnabledChanged()
{
    if (action.GetPointer() == nullptr)
        return;
    BOOL const enabled = action.GetPointer()->IsEnabled() ? YES : NO;
    // An index without a native item gives nil, and a message to nil does nothing.
    objc_msgSend(menu->NativeItemAt(index), S("setEnabled:"), enabled);
}

CMenuBase::CMenuBase(char const* title) : m_itemCommand(this, &CMenuBase::ExecuteItem)
{
    CAutoreleasePoolScope pool;
    // The target is made before the menu exists, hence the nil; it learns the menu a few lines
    // below.
    m_itemTarget = CreateMenuItemTarget(&m_itemCommand, nil);
    m_menu = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMenu"), S("alloc")), S("init"));
    // Item states follow the actions only.
    objc_msgSend(m_menu, S("setAutoenablesItems:"), BOOL(NO));
    SetMenuItemTargetMenu(m_itemTarget, m_menu);
    objc_msgSend(m_menu, S("setTitle:"), AutoreleasedString(title));
}

CMenuBase::~CMenuBase()
{
    Clear(false);
    SetMenuItemTargetMenu(m_itemTarget, nil);
    objc_msgSend(m_menu, S("release"));
    objc_msgSend(m_itemTarget, S("release"));
}

char const* CMenuBase::GetTitle()
{
    CAutoreleasePoolScope pool;
    id title = objc_msgSend<id>(m_menu, S("title"));
    char const* text = objc_msgSend<char const*>(title, S("UTF8String"));
    // Copied into the member because the UTF-8 buffer may go with the autoreleased title when the
    // pool ends. The returned pointer holds until the next call replaces the copy.
    m_title = text ? text : "";
    return m_title.GetString();
}

void CMenuBase::AddActionItem(DataModel::Objects::IConstAction* action, bool owned)
{
    if (action == nullptr)
        return;
    CAutoreleasePoolScope pool;
    id item = objc_msgSend<id>(m_menu, S("addItemWithTitle:action:keyEquivalent:"),
                               AutoreleasedString(action->GetInfo().GetName()), S("menuItemSelected:"),
                               AutoreleasedString(""));
    objc_msgSend(item, S("setTarget:"), m_itemTarget);
    // The index is the record count before the append: after an action and a separator, the next
    // action gets 2.
    auto record = std::make_unique<CItemData>(action, owned, nullptr, false, static_cast<int>(m_records.size()), this);
    action->GetEnabledChangedEvent().ConnectRef(record->enableCommand);
    m_records.push_back(std::move(record));
    // The event tells of changes only, so an action that is disabled already is applied to the new
    // item here.
    m_records.back()->OnActionEnabledChanged();
}

void CMenuBase::AddItem(char const* title)
{
    CAutoreleasePoolScope pool;
    id item = objc_msgSend<id>(m_menu, S("addItemWithTitle:action:keyEquivalent:"), AutoreleasedString(title),
                               S("menuItemSelected:"), AutoreleasedString(""));
    objc_msgSend(item, S("setTarget:"), m_itemTarget);
    // The empty record keeps later indices right; ExecuteAction finds no action in it and does
    // nothing.
    m_records.push_back(nullptr);
}

void CMenuBase::AddSeparator()
{
    CAutoreleasePoolScope pool;
    objc_msgSend(m_menu, S("addItem:"), objc_msgSend<id>(objc_getClass("NSMenuItem"), S("separatorItem")));
    m_records.push_back(nullptr);
}

void CMenuBase::AddSubMenu(IMenu* menu, bool owned)
{
    if (menu == nullptr)
        return;
    CAutoreleasePoolScope pool;
    id item = objc_msgSend<id>(m_menu, S("addItemWithTitle:action:keyEquivalent:"),
                               AutoreleasedString(menu->GetTitle()), SEL(nullptr), AutoreleasedString(""));
    objc_msgSend(m_menu, S("setSubmenu:forItem:"), static_cast<id>(menu->GetNativeMenu()), item);
    m_records.push_back(
        std::make_unique<CItemData>(nullptr, false, menu, owned, static_cast<int>(m_records.size()), this));
}

void CMenuBase::Clear(bool recursive)
{
    // Off the list first: deleting an owned sub-menu or action may come back here.
    std::vector<std::unique_ptr<CItemData>> records;
    records.swap(m_records);
    for (auto& record : records)
    {
        if (!record)
            continue;
        // Reaches sub-menus that are not owned as well, which would otherwise keep their records.
        if (recursive && record->subMenu.GetPointer() != nullptr)
            record->subMenu.GetPointer()->Clear(true);
        // The command lives in the record, so it is disconnected before the record goes; an action
        // that is not owned would keep a connection to a destroyed command.
        if (auto* action = record->action.GetPointer())
            action->GetEnabledChangedEvent().Disconnect(&record->enableCommand);
        record.reset(); // deletes the owned sub-menu and action
    }
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    objc_msgSend(NativeItemAt(index), S("setState:"), NSInteger(checked ? NSOnState : NSOffState));
}

CMenuBase::CItemData* CMenuBase::RecordAt(int index) const
{
    // AppKit's -1 (an item not in the menu) reaches here too.
    if (index < 0 || static_cast<size_t>(index) >= m_records.size())
        return nullptr;
    return m_records[static_cast<size_t>(index)].get();
}

void CMenuBase::ExecuteAction(int index) const
{
    CItemData* record = RecordAt(index);
    if (record != nullptr && record->action.GetPointer() != nullptr)
        record->action.GetPointer()->Execute();
}

id CMenuBase::NativeItemAt(int index) const
{
    // Checked beforehand because itemAtIndex: raises an exception for an index out of range.
    if (index < 0 || index >= objc_msgSend<NSInteger>(m_menu, S("numberOfItems")))
        return nil;
    return objc_msgSend<id>(m_menu, S("itemAtIndex:"), NSInteger(index));
}

} // namespace Orvex::GUI
