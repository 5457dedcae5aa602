#pragma once

#include "gui/layout/CGroupLayoutCell.h"

namespace Orvex::GUI {

class ILightWidget;
class IWidget;

/// A cell bound to a native widget: placing it moves, sizes, shows and hides the widget, and
/// an inner group lays the cells of the widget's children out inside its content rectangle.
/// The cell itself is a vertical group whose one child is the inner group, at the content
/// rectangle's origin; the cell has the widget's size (auto sizing off) unless auto sizing is
/// turned on, when it is the content plus the widget's frame.
class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    /// widget: borrowed, outlives the cell. Margins, spacing and type are the inner group's.
    CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);
    /// Destroys the inner group (and the owned cells in it) after taking it out of the cell.
    ~CWidgetLayoutCell() override;

    /// Into the inner group.
    Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* cell, Layout::CLayoutOptions const& options,
                                    bool owned) override;
    /// The inner group's; the inner group itself is the cell's own child.
    void RemoveCell(Layout::ILayoutCell* cell, bool deleteOwned) override;
    /// The inner group's insertion point.
    void SetInsertPosition(Layout::ILayoutCell* after) override;
    Layout::ILayoutCell* GetInsertPosition() const override;
    /// Empties the inner group.
    void Clear() override;
    void SetInternalAlignment(Layout::CAlignment const& alignment) override;
    /// As the group's, and from then on the requested size no longer follows the widget.
    void SetRequestedSize(Core::C2DSize const& size) override;
    /// Takes the widget's size as requested size the first time; with auto sizing the content
    /// plus the widget's frame.
    void UpdateSize() override;
    void Place(Core::C2DPoint const& point) override;

    /// The inner group's RemoveCell, deleting an owned cell.
    virtual void RemoveChildCell(Layout::ILayoutCell* cell);
    /// Shows the widget at once only while the cell is displayed; hides it at once.
    virtual void SetWidgetVisible(bool visible);
    virtual bool GetWidgetVisible() const { return m_widgetVisible; }

    /// A light widget whose position in its host is added to the placement (null: none);
    /// borrowed.
    void SetPositionReference(ILightWidget* reference) { m_positionReference = reference; }
    Layout::CGroupLayoutCell& GetInnerGroup() { return m_inner; }

private:
    IWidget* m_widget; // borrowed
    ILightWidget* m_positionReference = nullptr;
    Layout::CGroupLayoutCell m_inner;
    bool m_requestedSizeSet = false;
    bool m_widgetVisible;
};

} // namespace Orvex::GUI
