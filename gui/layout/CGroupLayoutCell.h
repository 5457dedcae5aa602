#pragma once

#include <list>
#include <unordered_map>

#include "gui/layout/CBaseGroupLayoutCell.h"
#include "gui/layout/CLayoutEntry.h"
#include "gui/layout/ELayoutType.h"

namespace Orvex::Layout {

/// A group that places its children in a row (horizontal), a column (vertical) or on top of
/// each other (stack), with spacing between them, sizes relative to the group and the group's
/// free space shared out by flex. Children are placed in list order, at absolute positions in
/// the coordinates of the widget hosting the tree.
///
/// Sizes are not bounded below: relative sizes in a group smaller than its margins and flex in
/// a group smaller than its content give negative widths or heights, passed on as they are.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    /// Empty, requested size (width, height), both auto flags on, insertion at the end.
    CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type);
    /// Deletes the owned children (without clearing them); the others lose their parent.
    ~CGroupLayoutCell() override;

    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteOwned) override;
    void SetInsertPosition(ILayoutCell* after) override;
    ILayoutCell* GetInsertPosition() const override;

    /// Clears every child, deletes the owned ones, lets the others go (they lose their parent)
    /// and re-lays out.
    void Clear() override;
    void Place(const Core::C2DPoint& point) override;
    /// The children first, then the group itself.
    void EnableLayout(bool enable) override;
    void ComputeContentSize(bool updateChildren) override;

    /// Pixels between consecutive displayed children of a row or column.
    void SetSpacing(int spacing);
    int GetSpacing() const;
    void SetLayoutType(ELayoutType type);
    ELayoutType GetLayoutType() const;

private:
    using CEntries = std::list<CLayoutEntry>;

    void ApplyRelativeSizes(float& flexSum);
    void ApplyFlex(float flexSum);
    /// Places the children one after another from start, spacing apart: placeOne(entry, size,
    /// position) places a displayed child at the running position or its explicit one and
    /// returns where it ends. Hidden children go to (0, 0).
    template <typename PlaceOne>
    void PlaceInLine(int start, PlaceOne placeOne);
    void PlaceRow(const Core::C2DPoint& point);
    void PlaceColumn(const Core::C2DPoint& point);
    void PlaceStack(const Core::C2DPoint& point);
    int CrossX(const Core::C2DPoint& point, const CLayoutEntry& entry, int width) const;
    int CrossY(const Core::C2DPoint& point, const CLayoutEntry& entry, int height) const;

    /// The entry of child, or end: found through the index while no child is held twice.
    CEntries::iterator Find(ILayoutCell const* child);

    CEntries m_children;
    CEntries::iterator m_insertAt;
    /// Where each child stands, so that placing a run of cells in mid-list does not walk the
    /// list for each one. Dropped once a child is added twice.
    std::unordered_map<ILayoutCell const*, CEntries::iterator> m_index;
    bool m_indexed = true;
    int m_spacing;
    ELayoutType m_type;
};

} // namespace Orvex::Layout
