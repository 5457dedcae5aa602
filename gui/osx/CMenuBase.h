#pragma once

#include <memory>
#include <vector>

#include "core/CCharString.h"
#include "core/TArgCommand.h"
#include "core/TCommand.h"
#include "core/TOwnership.h"
#include "gui/IMenu.h"
#include "platform/objc/runtime.h"

namespace Orvex::GUI {

/// A menu over one NSMenu that keeps, for each native item, what choosing it does. Items are
/// only appended; choosing one reaches ExecuteItem with its native index. [main-thread]
class CMenuBase : public virtual IMenu
{
public:
    /// What an action item or a sub-menu item holds.
    class CItemData
    {
    public:
        /// Connects nothing; the menu connects the enable command of an action item.
        CItemData(DataModel::Objects::IConstAction* action, bool ownedAction, IMenu* subMenu, bool ownedSubMenu,
                  int index, CMenuBase* menu);
        CItemData(CItemData const&) = delete;
        CItemData& operator=(CItemData const&) = delete;
        /// Deletes the owned action and the owned sub-menu.
        ~CItemData() = default;

        /// The native item at the index follows the action's enabled state.
        void OnActionEnabledChanged();

        Core::TOwnership<DataModel::Objects::IConstAction> action;
        Core::TOwnership<IMenu> subMenu;
        Core::TCommand<CItemData> enableCommand;
        int index;
        CMenuBase* menu; // the holder
    };

    /// An NSMenu with the title (UTF-8, null gives "") whose items are enabled only by hand.
    explicit CMenuBase(char const* title);
    CMenuBase(CMenuBase const&) = delete;
    CMenuBase& operator=(CMenuBase const&) = delete;
    /// Clear (false), then releases the NSMenu and the item target.
    ~CMenuBase() override;

    char const* GetTitle() override;
    void AddActionItem(DataModel::Objects::IConstAction* action, bool owned) override;
    void AddItem(char const* title) override;
    void AddSeparator() override;
    void AddSubMenu(IMenu* menu, bool owned) override;
    /// Disconnects and deletes every record (owned actions and sub-menus with it), taking each
    /// off the list before it goes, so a second Clear (the destructor's, an owned sub-menu's)
    /// finds none. The native items stay.
    void Clear(bool recursive) override;
    void SetItemChecked(int index, bool checked) override;
    void* GetNativeMenu() override { return m_menu; }

    /// Runs what the item at the index does; called by the item target with the native index
    /// of the chosen item (-1 for one it cannot find).
    virtual void ExecuteItem(int index) = 0;

protected:
    /// The record at the index; null for plain items, separators and indexes outside the
    /// records, negative ones included.
    CItemData* RecordAt(int index) const;
    /// Executes the action of the record at the index, when there is one.
    void ExecuteAction(int index) const;

private:
    /// The NSMenuItem at the native index, or nil.
    id NativeItemAt(int index) const;

    id m_menu = nil; // owned
    Core::TArgCommand<CMenuBase, int> m_itemCommand;
    id m_itemTarget = nil; // owned
    std::vector<std::unique_ptr<CItemData>> m_records;
    Core::CCharString m_title; // the last title read
};

/// A menu used as a sub-menu: choosing an item runs its action.
class CMenu : public CMenuBase
{
public:
    explicit CMenu(char const* title) : CMenuBase(title) {}
    void ExecuteItem(int index) override { ExecuteAction(index); }
};

} // namespace Orvex::GUI
