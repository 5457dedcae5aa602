#pragma once

#include "core/C2DPoint.h"
#include "core/C2DSize.h"
#include "core/CDirty.h"
#include "core/CEventProvider.h"
#include "gui/layout/ILayoutCell.h"

namespace Orvex::Layout {

/// What every cell shares: size, position, parent, display and enable flags and the upward
/// update. Concrete cells supply Clear, UpdateSize (which clears the dirty flag) and Place
/// (which stores the position).
///
/// A new cell is dirty, displayed, without parent, at (0, 0) with size (0, 0) and with layout
/// disabled. Destroying a cell does not take it out of its parent: whoever destroys a cell
/// that a group holds without owning it detaches it first.
class CLayoutCell : public virtual ILayoutCell
{
public:
    CLayoutCell();
    ~CLayoutCell() override;
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;

    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    void SetSize(const Core::C2DSize& size) override;

    void LayoutAt(const Core::C2DPoint& point) override;
    void Relayout() override;

    bool HasParent() const override;
    void SetParent(IGroupLayoutCell* parent) override;
    /// The parent's RemoveCell (this, false), then no parent.
    void DetachFromParent() override;

    /// A change re-lays out the parent, or re-places this cell when it has none.
    void SetDisplay(bool display) override;
    bool GetDisplay() const override;
    bool IsDisplayed() const override;

    void EnableLayout(bool enable) override;
    bool IsLayoutEnabled() const override;
    void UpdateLayout() override;

    /// Where the cell was last placed.
    Core::C2DPoint GetPosition() const { return m_position; }
    bool IsDirty() const { return m_dirty.IsDirty(); }

protected:
    void ClearDirty() { m_dirty.ClearDirty(); }
    void StorePosition(const Core::C2DPoint& point) { m_position = point; }

private:
    Core::CDirty m_dirty;
    Core::C2DPoint m_position;
    Core::C2DSize m_size;
    IGroupLayoutCell* m_parent = nullptr; // borrowed
    Core::CEventProvider m_sizeChangedEvent;
    bool m_layoutEnabled = false;
    bool m_display = true;
    bool m_displayChangePending = false;
};

} // namespace Orvex::Layout
