#pragma once

#include "gui/layout/CGroupLayoutCell.h"

namespace Orvex::GUI {

class ILightWidget;

/// A group cell bound to a light widget: placing the cell moves, sizes, shows and hides the
/// widget, and the cell's children are laid out inside the widget, from (0, 0). The cell has
/// the widget's size (auto sizing off) unless auto sizing is turned on.
class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    /// widget: borrowed, outlives the cell. The requested size is the widget's graphics size.
    CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

    /// As the group's, and from then on the requested size no longer follows the widget.
    void SetRequestedSize(Core::C2DSize const& size) override;
    /// Takes the widget's graphics size as requested size the first time.
    void UpdateSize() override;
    /// Shows the widget when the cell is displayed and the widget wanted visible, moves it to
    /// the point, gives it the cell's size and lays the children out inside it.
    void Place(Core::C2DPoint const& point) override;

    /// Shows the widget at once only while the cell is displayed; hides it at once.
    virtual void SetWidgetVisible(bool visible);
    virtual bool GetWidgetVisible() const { return m_widgetVisible; }

private:
    ILightWidget* m_widget; // borrowed
    bool m_requestedSizeSet = false;
    bool m_widgetVisible;
};

} // namespace Orvex::GUI
