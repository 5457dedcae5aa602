#pragma once

#include <memory>

#include "core/TArgCommand.h"
#include "gui/IDropDownListEventsHandler.h"
#include "gui/osx/CWidget.h"

namespace Orvex::Graphics {
class IFont;
}

namespace Orvex::GUI::Widgets {

/// A pop-up list over an NSPopUpButton. The items live only in the native control (an item's
/// index is its place in the pop-up menu), so they are added after creation. A user's pick runs
/// the handler that the derived class supplies. 80 x 25 until sized otherwise. [main-thread]
class CDropDownListWidgetBase : public CWidget
{
public:
    CDropDownListWidgetBase();
    ~CDropDownListWidgetBase() override;

    /// Announces a run of AddItem calls; returns count and does nothing else.
    int ReserveItems(int count, int textLength);
    /// Appends an item (UTF-8) and returns its index, the number of items before; 0, and nothing
    /// added, without a native control.
    int AddItem(char const* title);
    /// 0 without a native control.
    int GetItemCount() const;
    /// Shows the item; runs no handler. index: an existing item.
    void SelectItem(int index);
    /// Keeps a copy of the font (the held copy itself may be given) for the native control, now
    /// and at creation.
    void SetFont(Graphics::IFont const& font);

    bool CreateNativeView(IWidget& parent) override;
    /// The receiver of picks, asked for each of its calls (null: none).
    virtual IDropDownListEventsHandler* GetEventsHandler() = 0;

private:
    /// The user picked the item: the pop-up shows it, then OnSelectionBegin, OnItemSelected and
    /// OnSelectionEnd. An index that names no item (AppKit's -1 for an item not in the menu) is
    /// dropped.
    void OnNativeItemSelected(int index);

    Core::TArgCommand<CDropDownListWidgetBase, int> m_selectionCommand;
    id m_menuItemTarget = nil; ///< owned: one reference
    std::unique_ptr<Graphics::IFont> m_font;
};

} // namespace Orvex::GUI::Widgets
