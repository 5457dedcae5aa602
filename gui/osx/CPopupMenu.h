#pragma once

#include "core/C2DPoint.h"
#include "gui/osx/CMenuBase.h"

namespace Orvex::GUI {

class IWidget;

/// A menu shown at a point of a widget, tracked modally, that answers the index of the item
/// chosen. [main-thread]
class CPopupMenu : public CMenuBase
{
public:
    CPopupMenu() : CMenuBase("") {}

    /// Runs the item's action, then keeps the index as the chosen one (also for items
    /// without action).
    void ExecuteItem(int index) override;

    /// Shows the menu with its first item at the position (screen coordinates, top-left
    /// origin) over the widget and returns after it closes: the native index of the item
    /// chosen, whose action has run, or -1 when it was dismissed or the choice was made in a
    /// sub-menu (which runs its own action).
    virtual int Popup(IWidget& widget, Core::C2DPoint const& position);

private:
    int m_chosenIndex = -1;
};

} // namespace Orvex::GUI
