#pragma once

#include "core/C2DPoint.h"
#include "core/I2DSize.h"

namespace Orvex::Layout {

class IGroupLayoutCell;

/// A rectangle of the layout tree: a size, the position it was last placed at (in the
/// coordinates of the widget hosting the tree), at most one parent group, a display flag that
/// takes it out of the layout and a switch that turns layout computation on.
///
/// Layout is lazy and climbs upwards: UpdateLayout marks the cell dirty and either hands the
/// work to the parent (the size changed) or re-places the cell's content where it is.
/// Main thread only; cells take no locks.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    ~ILayoutCell() override = default;

    /// Stores the size; marks the cell dirty and notifies only when it differs.
    void SetSize(const Core::C2DSize& size) override = 0;
    /// Removes all content of the cell.
    virtual void Clear() = 0;
    /// UpdateSize, then Place at the point.
    virtual void LayoutAt(const Core::C2DPoint& point) = 0;
    /// LayoutAt the stored position.
    virtual void Relayout() = 0;
    /// Recomputes the cell's own size when it is dirty, and clears dirty.
    virtual void UpdateSize() = 0;
    /// Stores the position and places the content there; the size is not recomputed.
    virtual void Place(const Core::C2DPoint& point) = 0;

    virtual bool HasParent() const = 0;
    /// Stores the parent (borrowed) and nothing else; groups call it when they take the cell.
    virtual void SetParent(IGroupLayoutCell* parent) = 0;
    /// Leaves the parent group, which does not delete the cell; nothing without a parent.
    virtual void DetachFromParent() = 0;

    /// Takes the cell in or out of the layout.
    virtual void SetDisplay(bool display) = 0;
    /// The cell's own display flag.
    virtual bool GetDisplay() const = 0;
    /// The display flag of the cell and of every ancestor.
    virtual bool IsDisplayed() const = 0;

    /// Switches layout computation on or off; switching it on lays out a dirty cell.
    virtual void EnableLayout(bool enable) = 0;
    virtual bool IsLayoutEnabled() const = 0;
    /// Marks the cell dirty and, when layout is enabled, recomputes it.
    virtual void UpdateLayout() = 0;
};

} // namespace Orvex::Layout
