#pragma once

#include "core/C2DSize.h"
#include "gui/layout/EHAlign.h"
#include "gui/layout/EVAlign.h"
#include "gui/layout/ILayoutCell.h"

namespace Orvex::Layout {

class CLayoutOptions;
class ILayoutOptions;

/// Where a group's content block sits when the group is larger than its content.
struct CAlignment
{
    Core::Align::EHAlign h;
    Core::Align::EVAlign v;
};

/// A cell that arranges child cells; skin handlers and widget code fill groups through it.
/// Setters re-lay out the group only when they change a value.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    /// Inserts the cell at the insertion point with a copy of the options, becomes its parent
    /// and re-lays out. Owned cells are deleted by the group. Returns the group's own copy of
    /// the options, through which later changes re-lay out the group; null (and nothing
    /// added) for a null cell.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) = 0;
    /// Takes the first entry of the cell out (deleting the cell when it was added as owned and
    /// deleteOwned is true; a kept cell no longer has a parent) and moves the insertion point
    /// to the end.
    virtual void RemoveCell(ILayoutCell* cell, bool deleteOwned) = 0;
    /// New cells go just behind `after`; null puts them first.
    virtual void SetInsertPosition(ILayoutCell* after) = 0;
    /// The cell just before the insertion point; null at the beginning.
    virtual ILayoutCell* GetInsertPosition() const = 0;

    /// With auto width the width follows the content, else it is the requested width.
    virtual void SetAutoWidth(bool autoWidth) = 0;
    virtual void SetAutoHeight(bool autoHeight) = 0;
    /// The size on each axis whose auto flag is off; any value is taken as it is.
    virtual void SetRequestedSize(const Core::C2DSize& size) = 0;
    virtual void SetInternalAlignment(const CAlignment& alignment) = 0;
    virtual void SetInternalHAlign(Core::Align::EHAlign align) = 0;
    virtual Core::Align::EHAlign GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(Core::Align::EVAlign align) = 0;
    virtual Core::Align::EVAlign GetInternalVAlign() const = 0;
    /// Empty pixels left and right of the content.
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    /// Empty pixels above and below the content.
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

} // namespace Orvex::Layout
