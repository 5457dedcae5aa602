/*
 * Splits a widget's layout between two groups: calls about children go to m_inner, while the base
 * group keeps the outer size and holds m_inner as its child. A layout pass runs UpdateSize, which
 * settles the outer size from the widget or the content, then Place, which moves and sizes the
 * widget and hands m_inner the resulting client area. Base methods are called by qualified name
 * where the overrides here would redirect the call or come back to themselves.
 */
#include "gui/layout/CWidgetLayoutCell.h"

#include <cstdint>

#include "gui/ILightWidget.h"
#include "gui/IWidget.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/SaturatedInt.h"

namespace Orvex::GUI {

CWidgetLayoutCell::CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CGroupLayoutCell(widget->GetSize().width, widget->GetSize().height, 0, 0, 0, Layout::eLayoutTypeVertical),
      m_widget(widget), m_inner(0, 0, hMargin, vMargin, spacing, type), m_widgetVisible(widget->IsVisible())
{
    SetAutoSize(false);
    Core::C2DRectangle const content = widget->GetRectangle();
    Layout::CLayoutOptions options;
    options.SetHPosition(content.x);
    options.SetVPosition(content.y);
    // The qualified call reaches the base group; the override would add m_inner to itself. It goes
    // in as not owned because it is a member, which the group must not delete.
    CGroupLayoutCell::AddCell(&m_inner, options, false);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    // The group part would otherwise reach the inner group after it is gone; with layout off
    // the removal asks nothing of the widget, which may be gone already.
    CLayoutCell::EnableLayout(false);
    CGroupLayoutCell::RemoveCell(&m_inner, false);
}

Layout::ILayoutOptions* CWidgetLayoutCell::AddCell(Layout::ILayoutCell* cell, Layout::CLayoutOptions const& options,
                                                   bool owned)
{
    return m_inner.AddCell(cell, options, owned);
}

void CWidgetLayoutCell::RemoveCell(Layout::ILayoutCell* cell, bool deleteOwned)
{
    // The inner group's parent is this cell, so its own removal belongs to the base group.
    if (cell == &m_inner)
        CGroupLayoutCell::RemoveCell(cell, deleteOwned);
    else
        m_inner.RemoveCell(cell, deleteOwned);
}

void CWidgetLayoutCell::SetInsertPosition(Layout::ILayoutCell* after) { m_inner.SetInsertPosition(after); }

Layout::ILayoutCell* CWidgetLayoutCell::GetInsertPosition() const { return m_inner.GetInsertPosition(); }

void CWidgetLayoutCell::Clear() { m_inner.Clear(); }

void CWidgetLayoutCell::SetInternalAlignment(Layout::CAlignment const& alignment)
{
    m_inner.SetInternalAlignment(alignment);
}

void CWidgetLayoutCell::RemoveChildCell(Layout::ILayoutCell* cell) { m_inner.RemoveCell(cell, true); }

void CWidgetLayoutCell::SetRequestedSize(Core::C2DSize const& size)
{
    // Marked first: the re-layout this may start comes back through UpdateSize.
    m_requestedSizeSet = true;
    CGroupLayoutCell::SetRequestedSize(size);
}

void CWidgetLayoutCell::UpdateSize()
{
    if (!m_requestedSizeSet)
        SetRequestedSize(m_widget->GetSize());
    CGroupLayoutCell::UpdateSize();
    if (!IsAutoWidth() && !IsAutoHeight())
        return;
    Core::C2DSize const widgetSize = m_widget->GetSize();
    Core::C2DRectangle const content = m_widget->GetRectangle();
    Core::C2DSize size = GetSize();
    // What is added is the frame beyond the content's far edge: a widget 110 wide with content at
    // x 5 and 100 wide adds 110 - 100 - 5 = 5. The cast on the first term makes the whole sum
    // 64-bit before it saturates.
    if (IsAutoWidth())
        size.width = Layout::SaturatedInt(std::int64_t(GetContentSize().width) + widgetSize.width - content.width -
                                          content.x);
    if (IsAutoHeight())
        size.height = Layout::SaturatedInt(std::int64_t(GetContentSize().height) + widgetSize.height -
                                           content.height - content.y);
    SetSize(size);
    // The size is computed: a later UpdateSize need not start again from the content.
    ClearDirty();
}

void CWidgetLayoutCell::Place(Core::C2DPoint const& point)
{
    m_widget->SetVisible(IsDisplayed() && m_widgetVisible);
    Core::C2DPoint p = point;
    if (m_widget->GetNativeView() != nullptr && m_positionReference != nullptr)
        p += m_positionReference->GetPositionInWindow();
    if (IWidget* parent = m_widget->GetParent())
    {
        // The parent's content origin is taken off: point (50, 40) with parent content at (5, 20)
        // gives (45, 20).
        Core::C2DRectangle const parentContent = parent->GetRectangle();
        p += Core::C2DPoint(-parentContent.x, -parentContent.y);
    }
    m_widget->SetPosition(p);
    m_widget->SetSize(GetSize());
    // Read after SetSize, so the inner group gets the client area of the new size.
    m_inner.SetSize(m_widget->GetClientSize());
    // Native child views are positioned in this widget's coordinates.
    CGroupLayoutCell::Place(Core::C2DPoint(0, 0));
    // The base Place was given (0, 0); storing the real point last lets Relayout return to it.
    StorePosition(point);
}

void CWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    // Kept apart from the display flag, so that Place can restore the wish once the cell is
    // displayed again.
    m_widgetVisible = visible;
    m_widget->SetVisible(visible && IsDisplayed());
}

} // namespace Orvex::GUI
