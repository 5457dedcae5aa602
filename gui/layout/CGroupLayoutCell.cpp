/*
 * Lays child cells out in a row, a column or a stack. ComputeContentSize measures: it sums the
 * children along the layout direction and takes the largest need across it. Place settles relative
 * sizes, then flex shares, then positions, in that order because each step reads what the one
 * before wrote. The child list, the index from cell to list entry and the insertion point are
 * shared state that AddCell, RemoveCell and Clear must keep in step.
 */
#include "gui/layout/CGroupLayoutCell.h"

#include <algorithm>
#include <cstdint>

#include "gui/layout/SaturatedInt.h"

namespace Orvex::Layout {

using Core::C2DPoint;
using Core::C2DSize;
namespace Align = Core::Align;
using Wide = std::int64_t;

CGroupLayoutCell::CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type)
    : CBaseGroupLayoutCell(C2DSize(width, height), hMargin, vMargin), m_insertAt(m_children.end()), m_spacing(spacing),
      m_type(type)
{
}

CGroupLayoutCell::~CGroupLayoutCell()
{
    // The entries are released here because the relayout command is a base class member, destroyed
    // after this destructor's body. Unlike Clear, this requests no layout.
    for (CLayoutEntry& entry : m_children)
        entry.Release(GetRelayoutCommand(), true);
    m_children.clear();
    m_index.clear();
    m_insertAt = m_children.end();
}

CGroupLayoutCell::CEntries::iterator CGroupLayoutCell::Find(ILayoutCell const* child)
{
    // The index serves only while no cell was added twice; otherwise the scan returns the first
    // matching entry in list order.
    if (m_indexed)
    {
        auto const found = m_index.find(child);
        return found != m_index.end() ? found->second : m_children.end();
    }
    return std::find_if(m_children.begin(), m_children.end(),
                        [child](const CLayoutEntry& entry) { return entry.cell == child; });
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned)
{
    if (!cell)
        return nullptr;
    // Inserts in front of m_insertAt and leaves it there, so successive additions keep their
    // order: with A and B and the point after A, adding X and then Y gives A, X, Y, B.
    auto const added = m_children.emplace(m_insertAt, cell, options, owned);
    // One key cannot lead to two entries, so adding a cell a second time switches the index off
    // until Clear empties the list.
    if (m_indexed && !m_index.emplace(cell, added).second)
    {
        m_indexed = false;
        m_index.clear();
    }
    CLayoutEntry& entry = *added;
    cell->SetParent(this);
    UpdateLayout();
    entry.options.GetChangedEvent().ConnectRef(GetRelayoutCommand());
    // Points into the entry itself, so it is valid only until that entry is erased.
    return &entry.options;
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteOwned)
{
    // A null or unknown cell still resets the insertion point to the end, but causes no layout. Of
    // a cell added twice, only the first entry goes.
    auto found = cell ? Find(cell) : m_children.end();
    if (found == m_children.end())
    {
        m_insertAt = m_children.end();
        return;
    }
    m_index.erase(cell);
    found->Release(GetRelayoutCommand(), deleteOwned);
    m_children.erase(found);
    // The insertion point may have been the erased entry: move it before anything else runs.
    m_insertAt = m_children.end();
    UpdateLayout();
}

void CGroupLayoutCell::SetInsertPosition(ILayoutCell* after)
{
    if (after == GetInsertPosition())
        return;
    if (!after)
    {
        m_insertAt = m_children.begin();
        return;
    }
    auto found = Find(after);
    // The point is held as the entry to insert before, hence the step past the found one. An
    // unknown cell moves it to the end, so later additions are appended.
    m_insertAt = found == m_children.end() ? found : std::next(found);
}

ILayoutCell* CGroupLayoutCell::GetInsertPosition() const
{
    if (m_insertAt == m_children.begin())
        return nullptr;
    return std::prev(CEntries::const_iterator(m_insertAt))->cell;
}

void CGroupLayoutCell::Clear()
{
    for (CLayoutEntry& entry : m_children)
    {
        // A child's Clear may re-lay out this group: the entry keeps its place until the end,
        // and the group skips it once its child is gone.
        if (entry.cell)
            entry.cell->Clear();
        entry.Release(GetRelayoutCommand(), true);
    }
    m_children.clear();
    m_index.clear();
    // An empty list holds no duplicates, so the index can be used again.
    m_indexed = true;
    m_insertAt = m_children.end();
    UpdateLayout();
}

void CGroupLayoutCell::EnableLayout(bool enable)
{
    for (CLayoutEntry& entry : m_children)
    {
        if (entry.cell)
            entry.cell->EnableLayout(enable);
    }
    CBaseGroupLayoutCell::EnableLayout(enable);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    UpdateLayout();
}

int CGroupLayoutCell::GetSpacing() const { return m_spacing; }

void CGroupLayoutCell::SetLayoutType(ELayoutType type)
{
    if (type == m_type)
        return;
    m_type = type;
    UpdateLayout();
}

ELayoutType CGroupLayoutCell::GetLayoutType() const { return m_type; }

void CGroupLayoutCell::ComputeContentSize(bool updateChildren)
{
    const int hm = GetHMargin();
    const int vm = GetVMargin();
    // Along the direction an explicit position replaces the running total; across it each
    // child needs its size plus both margins, or its explicit offset plus one margin.
    int along = 0;
    int across = 0;
    bool counted = false;
    // The first counted child replaces the starting 0 instead of competing with it, so even a
    // negative need is kept. For this, counted may be set only after a child's widest calls.
    auto widest = [&counted](int& largest, int need) { largest = counted ? std::max(largest, need) : need; };
    auto needAcross = [](bool positionSet, int position, int margin, int length) {
        // A length of 20 with margin 5 needs 30, or 33 with an explicit position of 8.
        return SaturatedInt(positionSet ? Wide(position) + margin + length : Wide(length) + 2 * Wide(margin));
    };
    switch (m_type)
    {
        case eLayoutTypeHorizontal:
            along = hm;
            for (const CLayoutEntry& entry : m_children)
            {
                if (!entry.Counts())
                    continue;
                const C2DSize size = entry.Measure(updateChildren);
                const CLayoutOptions& options = entry.options;
                // With margin 5, spacing 10 and widths 30 and 40, along goes 5, 45, 95; taking
                // back the last spacing and adding the right margin gives 90. An explicit position
                // of 100 on the second child makes it 5, 45, 150, and 145 in the end.
                along = SaturatedInt(Wide(options.IsHPositionSet() ? options.GetHPosition() : along) + size.width +
                                     m_spacing);
                widest(across, needAcross(options.IsVPositionSet(), options.GetVPosition(), vm, size.height));
                counted = true;
            }
            // Without a counted child no spacing was added, so there is none to take back.
            if (counted)
                along = SaturatedInt(Wide(along) - m_spacing);
            SetContentSize(C2DSize(SaturatedInt(Wide(along) + hm), across));
            break;
        case eLayoutTypeVertical:
            along = vm;
            for (const CLayoutEntry& entry : m_children)
            {
                if (!entry.Counts())
                    continue;
                const C2DSize size = entry.Measure(updateChildren);
                const CLayoutOptions& options = entry.options;
                along = SaturatedInt(Wide(options.IsVPositionSet() ? options.GetVPosition() : along) + size.height +
                                     m_spacing);
                widest(across, needAcross(options.IsHPositionSet(), options.GetHPosition(), hm, size.width));
                counted = true;
            }
            if (counted)
                along = SaturatedInt(Wide(along) - m_spacing);
            SetContentSize(C2DSize(across, SaturatedInt(Wide(along) + vm)));
            break;
        case eLayoutTypeStack:
            for (const CLayoutEntry& entry : m_children)
            {
                if (!entry.Counts())
                    continue;
                const C2DSize size = entry.Measure(updateChildren);
                const CLayoutOptions& options = entry.options;
                // The children share one area, so neither axis has a running total and spacing
                // plays no part.
                widest(along, needAcross(options.IsHPositionSet(), options.GetHPosition(), hm, size.width));
                widest(across, needAcross(options.IsVPositionSet(), options.GetVPosition(), vm, size.height));
                counted = true;
            }
            SetContentSize(C2DSize(along, across));
            break;
        default:
            SetContentSize(C2DSize(hm, vm));
            break;
    }
}

void CGroupLayoutCell::Place(const C2DPoint& point)
{
    StorePosition(point);
    float flexSum = 0.0f;
    ApplyRelativeSizes(flexSum);
    // Needs the sum and the re-measured content from the call above to find the free space.
    ApplyFlex(flexSum);
    switch (m_type)
    {
        case eLayoutTypeHorizontal:
            PlaceRow(point);
            break;
        case eLayoutTypeVertical:
            PlaceColumn(point);
            break;
        case eLayoutTypeStack:
            PlaceStack(point);
            break;
        default:
            break;
    }
}

void CGroupLayoutCell::ApplyRelativeSizes(float& flexSum)
{
    const C2DSize group = GetSize();
    // Relative lengths are shares of the space between the margins: a group 200 wide with margin
    // 10 shares out 180.
    const int innerWidth = SaturatedInt(Wide(group.width) - 2 * Wide(GetHMargin()));
    const int innerHeight = SaturatedInt(Wide(group.height) - 2 * Wide(GetVMargin()));
    // A relative child counted as 0 in the content: the content is measured again with its
    // share even when the share is the size it already had.
    bool recompute = false;
    for (CLayoutEntry& entry : m_children)
    {
        if (!entry.Counts())
            continue;
        const C2DSize size = entry.cell->GetSize();
        C2DSize wanted = size;
        // A negative value marks an axis without a relative size; 0 is a real share.
        if (entry.options.GetRelativeWidth() >= 0.0f)
        {
            wanted.width = RelativeLength(innerWidth, entry.options.GetRelativeWidth());
            recompute = true;
        }
        if (entry.options.GetRelativeHeight() >= 0.0f)
        {
            wanted.height = RelativeLength(innerHeight, entry.options.GetRelativeHeight());
            recompute = true;
        }
        if (wanted != size)
            entry.cell->SetSize(wanted);
        flexSum += entry.options.GetFlex();
    }
    if (recompute)
        ComputeContentSize(false);
}

void CGroupLayoutCell::ApplyFlex(float flexSum)
{
    const bool horizontal = m_type == eLayoutTypeHorizontal;
    // A stack has no direction to share space along, and a zero sum would be the divisor below.
    if ((!horizontal && m_type != eLayoutTypeVertical) || flexSum == 0.0f)
        return;
    const C2DSize group = GetSize();
    const C2DSize content = GetContentSize();
    // Negative when the content is larger than the group; the shares then shrink the flexible
    // children.
    const int spare =
        SaturatedInt(horizontal ? Wide(group.width) - content.width : Wide(group.height) - content.height);
    if (spare == 0)
        return;
    // The carry makes the rounded shares add up to the free space.
    const float unit = static_cast<float>(spare) / flexSum;
    float carry = 0.0f;
    bool changed = false;
    for (CLayoutEntry& entry : m_children)
    {
        if (!entry.Counts() || entry.options.GetFlex() == 0.0f)
            continue;
        // With 10 pixels free and three children of flex 1, the shares are about 3.33, 3.67 and 3,
        // rounded to 3, 4 and 3, with carries of about 0.33, -0.33 and 0.
        const float share = unit * entry.options.GetFlex() + carry;
        const double wide = share;
        const int pixels = SaturatedInt(share >= 0.0f ? wide + 0.5 : wide - 0.5);
        carry = share - static_cast<float>(pixels);
        const C2DSize size = entry.cell->GetSize();
        C2DSize wanted = size;
        if (horizontal)
            wanted.width = SaturatedInt(Wide(wanted.width) + pixels);
        else
            wanted.height = SaturatedInt(Wide(wanted.height) + pixels);
        if (wanted != size)
        {
            entry.cell->SetSize(wanted);
            changed = true;
        }
    }
    if (changed)
        ComputeContentSize(false);
}

int CGroupLayoutCell::CrossX(const C2DPoint& point, const CLayoutEntry& entry, int width) const
{
    // An explicit position counts from the group's own corner and overrides both margin and
    // alignment.
    if (entry.options.IsHPositionSet())
        return SaturatedInt(Wide(point.x) + entry.options.GetHPosition());
    const int groupWidth = GetSize().width;
    // With point.x 10, margin 5, group width 200 and child width 50, left gives 15, centre 85 and
    // right 155. Centring leaves the margin out, since equal margins on both sides cancel.
    switch (entry.options.GetHAlign())
    {
        case Align::eHAlignLeft:
            return SaturatedInt(Wide(point.x) + GetHMargin());
        case Align::eHAlignCenter:
            return SaturatedInt(Wide(point.x) + (Wide(groupWidth) - width) / 2);
        case Align::eHAlignRight:
            return SaturatedInt(Wide(point.x) + groupWidth - width - GetHMargin());
        default:
            return 0;
    }
}

int CGroupLayoutCell::CrossY(const C2DPoint& point, const CLayoutEntry& entry, int height) const
{
    if (entry.options.IsVPositionSet())
        return SaturatedInt(Wide(point.y) + entry.options.GetVPosition());
    const int groupHeight = GetSize().height;
    switch (entry.options.GetVAlign())
    {
        case Align::eVAlignTop:
            return SaturatedInt(Wide(point.y) + GetVMargin());
        case Align::eVAlignCenter:
            return SaturatedInt(Wide(point.y) + (Wide(groupHeight) - height) / 2);
        case Align::eVAlignBottom:
            return SaturatedInt(Wide(point.y) + groupHeight - height - GetVMargin());
        default:
            return 0;
    }
}

// Walks the children in list order for rows and columns. placeOne places a child and returns where
// it ends; the next starts one spacing further, so an explicit position also moves the children
// after it.
template <typename PlaceOne>
void CGroupLayoutCell::PlaceInLine(int start, PlaceOne placeOne)
{
    int along = start;
    for (CLayoutEntry& entry : m_children)
    {
        if (!entry.cell)
            continue;
        if (!entry.Counts())
        {
            // Still placed, at a fixed point, but along stays put, so the child takes up neither
            // space nor spacing.
            entry.cell->Place(C2DPoint(0, 0));
            continue;
        }
        along = SaturatedInt(Wide(placeOne(entry, entry.cell->GetSize(), along)) + m_spacing);
    }
}

void CGroupLayoutCell::PlaceRow(const C2DPoint& point)
{
    // Only the x of ContentOrigin is used: the internal vertical alignment has no effect in a row,
    // where CrossY sets each y from the child's own options.
    PlaceInLine(ContentOrigin(point, GetSize()).x, [&](CLayoutEntry& entry, const C2DSize& size, int x) {
        const int cx = entry.options.IsHPositionSet() ? SaturatedInt(Wide(point.x) + entry.options.GetHPosition()) : x;
        entry.cell->Place(C2DPoint(cx, CrossY(point, entry, size.height)));
        return SaturatedInt(Wide(cx) + size.width);
    });
}

void CGroupLayoutCell::PlaceColumn(const C2DPoint& point)
{
    // The internal horizontal alignment is likewise unused in a column.
    PlaceInLine(ContentOrigin(point, GetSize()).y, [&](CLayoutEntry& entry, const C2DSize& size, int y) {
        const int cy = entry.options.IsVPositionSet() ? SaturatedInt(Wide(point.y) + entry.options.GetVPosition()) : y;
        entry.cell->Place(C2DPoint(CrossX(point, entry, size.width), cy));
        return SaturatedInt(Wide(cy) + size.height);
    });
}

void CGroupLayoutCell::PlaceStack(const C2DPoint& point)
{
    // Hidden children too: a stack has no running position for them to disturb.
    for (CLayoutEntry& entry : m_children)
    {
        if (!entry.cell)
            continue;
        const C2DSize size = entry.cell->GetSize();
        // Positions come from the group's corner and the child's own options, without
        // ContentOrigin, so the internal alignment does not matter in a stack.
        entry.cell->Place(C2DPoint(CrossX(point, entry, size.width), CrossY(point, entry, size.height)));
    }
}

} // namespace Orvex::Layout
