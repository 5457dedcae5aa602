/*
 * Carries a change in one cell upward until it reaches a group whose own size stays the same, then
 * places downward from there. UpdateLayout drives this: it marks the cell dirty, recomputes the
 * size, and either hands over to the parent or places the cell again where it stands. While layout
 * is disabled a change only leaves the dirty mark, which EnableLayout(true) turns into one update.
 */
#include "gui/layout/CLayoutCell.h"

#include "gui/layout/IGroupLayoutCell.h"

namespace Orvex::Layout {

CLayoutCell::CLayoutCell() { m_dirty.SetDirty(); }

CLayoutCell::~CLayoutCell() = default;

Core::C2DSize CLayoutCell::GetSize() const { return m_size; }

Core::IEventProvider& CLayoutCell::GetSizeChangedEvent() { return m_sizeChangedEvent; }

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    if (!(size != m_size))
        return;
    m_size = size;
    m_dirty.SetDirty();
    m_sizeChangedEvent.Notify();
}

void CLayoutCell::LayoutAt(const Core::C2DPoint& point)
{
    UpdateSize();
    Place(point);
}

// A copy: Place overwrites the stored position while it runs.
void CLayoutCell::Relayout() { LayoutAt(Core::C2DPoint(m_position)); }

bool CLayoutCell::HasParent() const { return m_parent != nullptr; }

void CLayoutCell::SetParent(IGroupLayoutCell* parent) { m_parent = parent; }

void CLayoutCell::DetachFromParent()
{
    if (!m_parent)
        return;
    IGroupLayoutCell* parent = m_parent;
    parent->RemoveCell(this, false);
    m_parent = nullptr;
}

void CLayoutCell::SetDisplay(bool display)
{
    if (display == m_display)
        return;
    m_display = display;
    // Stays set while layout is disabled, so the parent still hears of the change at the next
    // update. The size test alone would miss it, since hiding a cell need not change its size.
    m_displayChangePending = true;
    UpdateLayout();
}

bool CLayoutCell::GetDisplay() const { return m_display; }

bool CLayoutCell::IsDisplayed() const
{
    if (!m_display)
        return false;
    return m_parent ? m_parent->IsDisplayed() : true;
}

void CLayoutCell::EnableLayout(bool enable)
{
    m_layoutEnabled = enable;
    if (enable && m_dirty.IsDirty())
        UpdateLayout();
}

bool CLayoutCell::IsLayoutEnabled() const { return m_layoutEnabled; }

void CLayoutCell::UpdateLayout()
{
    m_dirty.SetDirty();
    if (!m_layoutEnabled)
        return;
    const Core::C2DSize before = m_size;
    UpdateSize();
    if (m_parent && (m_displayChangePending || m_size != before))
        m_parent->UpdateLayout();
    else
        Place(Core::C2DPoint(m_position));
    m_displayChangePending = false;
}

} // namespace Orvex::Layout
