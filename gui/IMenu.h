#pragma once

namespace Orvex::DataModel::Objects {
class IConstAction;
}

namespace Orvex::GUI {

/// A menu whose items run actions. Item indexes are native item positions: separators and
/// sub-menu items count. [main-thread]
class IMenu
{
public:
    /// UTF-8; valid until the title changes.
    virtual char const* GetTitle() = 0;
    /// Appends an item titled with the action's name that runs the action when chosen and
    /// follows its enabled state. An action not owned must outlive the menu.
    virtual void AddActionItem(DataModel::Objects::IConstAction* action, bool owned) = 0;
    /// Appends an item that runs nothing.
    virtual void AddItem(char const* title) = 0;
    virtual void AddSeparator() = 0;
    /// Appends an item opening the sub-menu, which handles its own choices. A sub-menu not
    /// owned must outlive this menu.
    virtual void AddSubMenu(IMenu* menu, bool owned) = 0;
    /// Releases the item records (with recursive, the sub-menus' first); serves destruction:
    /// the native items stay.
    virtual void Clear(bool recursive) = 0;
    /// Marks or unmarks the item at the index; an index without an item is ignored.
    virtual void SetItemChecked(int index, bool checked) = 0;
    /// The NSMenu.
    virtual void* GetNativeMenu() = 0;
    virtual ~IMenu() = default;
};

} // namespace Orvex::GUI
