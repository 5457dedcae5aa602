/*
 * Lays out cells in two passes over the same arrays. ComputeContentSize measures the displayed
 * cells into m_columnWidths and m_rowHeights and adds up the content size; Place then resolves
 * relative sizes against the table's actual size, measures again if there were any, and gives each
 * cell its position. Code that adds or removes rows or cells must first bring m_columnCount back
 * to the largest cell count of any row and repair the insertion points, and only then call
 * UpdateLayout. Sums run in 64 bits and are brought back into the int range.
 */
#include "gui/layout/CTableLayoutCell.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "gui/layout/SaturatedInt.h"

namespace Orvex::Layout {

using Core::C2DPoint;
using Core::C2DSize;
namespace Align = Core::Align;
using Wide = std::int64_t;

/// A row: its cells in order and its height rule.
class CTableLayoutCell::CRow : public ITableLayoutRow
{
public:
    // The row keeps a reference to its table, which both Remove and the destructor use, so a row
    // must not outlive the table.
    CRow(CTableLayoutCell& table, float relativeHeight, int pixelHeight)
        : relativeHeight(relativeHeight), pixelHeight(pixelHeight), m_table(table)
    {
    }
    CRow(const CRow&) = delete;
    CRow& operator=(const CRow&) = delete;

    /// Deletes the owned cells; the others lose their parent.
    ~CRow() override
    {
        for (CLayoutEntry& entry : cells)
            entry.Release(m_table.GetRelayoutCommand(), true);
    }

    // Destroys this row when the table holds it, so the caller's pointer is dead on return.
    void Remove() override { m_table.RemoveRow(this); }

    int GetCellCount() const { return static_cast<int>(cells.size()); }
    // Zero is a real height: a row added with AddRow(0.5, 0) is 0 pixels high and its fraction is
    // ignored.
    bool HasPixelHeight() const { return pixelHeight >= 0; }
    /// A relative height applies only without a pixel height. A NaN fraction counts as none.
    bool IsRelative() const { return !HasPixelHeight() && relativeHeight >= 0.0f; }
    bool IsAutomatic() const { return !HasPixelHeight() && !IsRelative(); }

    CCells cells;
    const float relativeHeight;
    const int pixelHeight;

private:
    CTableLayoutCell& m_table;
};

// m_rowInsertAt is initialised from m_rows, so m_rows must stay declared before it in the class.
CTableLayoutCell::CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(C2DSize(width, height), hMargin, vMargin), m_hSpacing(hSpacing), m_vSpacing(vSpacing),
      m_rowInsertAt(m_rows.end())
{
}

// Each row's destructor asks the table for its relayout command, so the rows go here, while the
// table is still whole.
CTableLayoutCell::~CTableLayoutCell() { m_rows.clear(); }

// The current row is not stored but derived: it is the row just before m_rowInsertAt. It is null
// when new rows would go to the front, even if the table has rows.
CTableLayoutCell::CRow* CTableLayoutCell::GetCurrentRow() const
{
    if (m_rows.empty() || m_rowInsertAt == m_rows.begin())
        return nullptr;
    return std::prev(CRows::const_iterator(m_rowInsertAt))->get();
}

int CTableLayoutCell::GetRowCount() const { return static_cast<int>(m_rows.size()); }

int CTableLayoutCell::GetLargestCellCount() const
{
    int largest = 0;
    for (const auto& row : m_rows)
        largest = std::max(largest, row->GetCellCount());
    return largest;
}

void CTableLayoutCell::InsertCellsAtLastRow()
{
    if (!m_rows.empty())
        m_cellInsertAt = m_rows.back()->cells.end();
}

ITableLayoutRow* CTableLayoutCell::AddRow(float relativeHeight, int pixelHeight)
{
    // Inserting into a list leaves m_rowInsertAt where it was, so the new row now stands just
    // before it and is the current one. Repeated calls therefore add rows in call order.
    auto added = m_rows.insert(m_rowInsertAt, std::make_unique<CRow>(*this, relativeHeight, pixelHeight));
    m_cellInsertAt = (*added)->cells.end();
    UpdateLayout();
    return added->get();
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    auto found = std::find_if(m_rows.begin(), m_rows.end(),
                              [row](const std::unique_ptr<CRow>& candidate) { return candidate.get() == row; });
    std::unique_ptr<CRow> removed;
    if (found != m_rows.end())
    {
        removed = std::move(*found);
        m_rows.erase(found);
    }
    // Both insertion points may have been inside the removed row.
    m_rowInsertAt = m_rows.end();
    InsertCellsAtLastRow();
    if (!removed)
        return;
    // Only a row with the largest count can lower it. With rows of 3, 2 and 2 cells, removing the
    // first brings the count to 2, while removing another needs no scan.
    if (removed->GetCellCount() >= m_columnCount)
        m_columnCount = GetLargestCellCount();
    // The row and its owned cells are destroyed only once the list, insertion points and column
    // count agree again, and before the layout runs.
    removed.reset();
    UpdateLayout();
}

ITableLayoutRow* CTableLayoutCell::SetInsertRow(ITableLayoutRow* row)
{
    if (row == GetInsertRow())
        return row;
    auto found = std::find_if(m_rows.begin(), m_rows.end(),
                              [row](const std::unique_ptr<CRow>& candidate) { return candidate.get() == row; });
    m_rowInsertAt = found == m_rows.end() ? m_rows.begin() : std::next(found);
    CRow* current = GetCurrentRow();
    // Without a current row the old cell insertion point stays as it is; AddCell checks for the
    // row before using it.
    if (current)
        m_cellInsertAt = current->cells.end();
    return current;
}

ITableLayoutRow* CTableLayoutCell::GetInsertRow() const { return GetCurrentRow(); }

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned)
{
    CRow* current = GetCurrentRow();
    if (!cell || !current)
        return nullptr;
    CLayoutEntry& entry = *current->cells.emplace(m_cellInsertAt, cell, options, owned);
    cell->SetParent(this);
    // Must precede UpdateLayout: ComputeContentSize sizes the column widths by this count and
    // writes one for each displayed cell.
    m_columnCount = std::max(m_columnCount, current->GetCellCount());
    UpdateLayout();
    entry.options.GetChangedEvent().ConnectRef(GetRelayoutCommand());
    // The options live in a list node, so the pointer stays good while other cells come and go,
    // until this cell leaves the table.
    return &entry.options;
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteOwned)
{
    if (!cell)
        return;
    for (const auto& row : m_rows)
    {
        auto found = std::find_if(row->cells.begin(), row->cells.end(),
                                  [cell](const CLayoutEntry& entry) { return entry.cell == cell; });
        if (found == row->cells.end())
            continue;
        // Read before the erase below lowers the row's count.
        const bool heldColumnCount = row->GetCellCount() == m_columnCount;
        found->Release(GetRelayoutCommand(), deleteOwned);
        row->cells.erase(found);
        // The insertion point may have been the erased cell, so it moves to the end of the row. In
        // another row it needs no repair, because erasing from a list leaves iterators to other
        // elements valid.
        if (row.get() == GetCurrentRow())
            m_cellInsertAt = row->cells.end();
        if (heldColumnCount)
            m_columnCount = GetLargestCellCount();
        UpdateLayout();
        return;
    }
}

void CTableLayoutCell::SetInsertPosition(ILayoutCell* after)
{
    if (after == GetInsertPosition())
        return;
    if (!after)
    {
        if (CRow* current = GetCurrentRow())
            m_cellInsertAt = current->cells.begin();
        return;
    }
    for (auto row = m_rows.begin(); row != m_rows.end(); ++row)
    {
        CCells& cells = (*row)->cells;
        auto found = std::find_if(cells.begin(), cells.end(),
                                  [after](const CLayoutEntry& entry) { return entry.cell == after; });
        if (found != cells.end())
        {
            // Both points move together: the row of the found cell becomes current, and the cell
            // insertion point must lie in that row.
            m_rowInsertAt = std::next(row);
            m_cellInsertAt = std::next(found);
            return;
        }
    }
    m_rowInsertAt = m_rows.end();
    InsertCellsAtLastRow();
}

ILayoutCell* CTableLayoutCell::GetInsertPosition() const
{
    const CRow* current = GetCurrentRow();
    if (!current || CCells::const_iterator(m_cellInsertAt) == current->cells.begin())
        return nullptr;
    return std::prev(CCells::const_iterator(m_cellInsertAt))->cell;
}

void CTableLayoutCell::Clear()
{
    // The table is empty and consistent before the first owned cell is deleted.
    CRows doomed;
    doomed.swap(m_rows);
    m_rowInsertAt = m_rows.end();
    m_columnCount = 0;
    // Zero lengths match zero columns and rows, which Place checks before it uses the arrays.
    m_columnWidths.Resize(0, true);
    m_rowHeights.Resize(0, true);
    doomed.clear();
    UpdateLayout();
}

void CTableLayoutCell::EnableLayout(bool enable)
{
    CBaseGroupLayoutCell::EnableLayout(enable);
    for (const auto& row : m_rows)
    {
        for (CLayoutEntry& entry : row->cells)
            entry.cell->EnableLayout(enable);
    }
}

// With updateChildren the cells recompute their sizes and relative rows count as 0. Without it, as
// Place calls it, the cells' present sizes and the relative row heights already in m_rowHeights
// are taken as they are.
void CTableLayoutCell::ComputeContentSize(bool updateChildren)
{
    const int rowCount = GetRowCount();
    const int oldRowCount = m_rowHeights.GetCount();
    m_columnWidths.Resize(m_columnCount, true);
    std::fill_n(m_columnWidths.GetData(), m_columnCount, 0);
    m_rowHeights.Resize(rowCount, true);
    // Only new slots are zeroed: the others may hold relative heights that Place has just worked
    // out. The column widths are running maxima and start from 0 each time.
    if (rowCount > oldRowCount)
        std::fill_n(m_rowHeights.GetData() + oldRowCount, rowCount - oldRowCount, 0);
    int* widths = m_columnWidths.GetData();
    int* heights = m_rowHeights.GetData();

    // A hidden cell takes no column: only the columns that some row fills count.
    int filledColumns = 0;
    int j = 0;
    for (const auto& row : m_rows)
    {
        if (row->IsAutomatic())
            heights[j] = 0;
        int k = 0;
        for (const CLayoutEntry& entry : row->cells)
        {
            if (!entry.Counts())
                continue;
            assert(k < m_columnCount && "the column count is the largest cell count of any row");
            const C2DSize size = entry.Measure(updateChildren);
            widths[k] = std::max(widths[k], size.width);
            if (row->IsAutomatic())
                heights[j] = std::max(heights[j], size.height);
            // With A, a hidden B and C in one row, C is measured in column 1, not 2. Place counts
            // k the same way, and the two must agree.
            ++k;
        }
        filledColumns = std::max(filledColumns, k);
        if (row->HasPixelHeight())
            heights[j] = row->pixelHeight;
        else if (row->IsRelative() && updateChildren)
            heights[j] = 0;
        ++j;
    }

    // Spacing lies only between columns and between rows: an empty table is its margins.
    int width = SaturatedInt(Wide(std::max(filledColumns - 1, 0)) * m_hSpacing + 2 * Wide(GetHMargin()));
    // Two filled columns of 40 and 60 with spacing 5 and margin 10 start at 5 + 20 = 25 and end at
    // 125.
    for (int k = 0; k < filledColumns; ++k)
        width = SaturatedInt(Wide(width) + widths[k]);
    // Unlike columns, rows count even when none of their cells is displayed: three rows always
    // bring two gaps.
    int height = SaturatedInt(Wide(std::max(rowCount - 1, 0)) * m_vSpacing + 2 * Wide(GetVMargin()));
    j = 0;
    for (const auto& row : m_rows)
    {
        // A relative row adds nothing while updateChildren is on, because its height depends on
        // the table's, which may itself come from this sum.
        if (!row->IsRelative())
            height = SaturatedInt(Wide(height) + heights[j]);
        else if (!updateChildren && row->relativeHeight != 0.0f)
            height = SaturatedInt(Wide(height) + heights[j]);
        ++j;
    }
    SetContentSize(C2DSize(width, height));
}

void CTableLayoutCell::Place(const C2DPoint& point)
{
    // Stored before the early return, so that a later Relayout still places the table here.
    StorePosition(point);
    // Only sizes computed for the current content can be used.
    if (m_columnCount != m_columnWidths.GetCount() || GetRowCount() != m_rowHeights.GetCount())
        return;
    const C2DSize table = GetSize();
    int* widths = m_columnWidths.GetData();
    int* heights = m_rowHeights.GetData();

    bool recompute = false;
    int j = 0;
    for (const auto& row : m_rows)
    {
        if (row->IsRelative())
        {
            // A table 200 high with margin 10 gives a row of 0.25 a height of 180 * 0.25 = 45.
            // Spacing and the other rows are not taken off first.
            heights[j] = RelativeLength(SaturatedInt(Wide(table.height) - 2 * Wide(GetVMargin())), row->relativeHeight);
            recompute = true;
        }
        for (CLayoutEntry& entry : row->cells)
        {
            if (!entry.Counts())
                continue;
            const C2DSize size = entry.cell->GetSize();
            C2DSize wanted = size;
            // The table's inner width, not the column's.
            // A relative cell counted as 0 in the columns: they are measured again with its
            // share even when the share is the size it already had.
            if (entry.options.GetRelativeWidth() >= 0.0f)
            {
                wanted.width = RelativeLength(SaturatedInt(Wide(table.width) - 2 * Wide(GetHMargin())),
                                              entry.options.GetRelativeWidth());
                recompute = true;
            }
            if (entry.options.GetRelativeHeight() >= 0.0f)
            {
                // Uses the row height set just above when the row is relative, so the row has to
                // be resolved before its cells: 0.5 in a row of 45 gives 22.
                wanted.height = RelativeLength(heights[j], entry.options.GetRelativeHeight());
                recompute = true;
            }
            if (wanted != size)
                entry.cell->SetSize(wanted);
        }
        ++j;
    }
    // Passing true here would count the relative sizes just set as 0 again. With false the widths
    // and heights used below include them.
    if (recompute)
        ComputeContentSize(false);

    const C2DPoint origin = ContentOrigin(point, table);
    int y = origin.y;
    const int x0 = origin.x;

    j = 0;
    for (const auto& row : m_rows)
    {
        int x = x0;
        int k = 0;
        for (CLayoutEntry& entry : row->cells)
        {
            if (!entry.Counts())
            {
                // A hidden cell is placed too, because Place is where a cell such as
                // CLightWidgetLayoutCell hides its widget.
                entry.cell->Place(C2DPoint(0, 0));
                continue;
            }
            const C2DSize size = entry.cell->GetSize();
            C2DPoint at;
            switch (entry.options.GetHAlign())
            {
                case Align::eHAlignLeft:
                    at.x = x;
                    break;
                case Align::eHAlignCenter:
                    // In a column at x 10 and 100 wide, a cell 40 wide goes to 10 + 30 = 40;
                    // aligned right it goes to 70.
                    at.x = SaturatedInt(Wide(x) + (Wide(widths[k]) - size.width) / 2);
                    break;
                case Align::eHAlignRight:
                    at.x = SaturatedInt(Wide(x) + widths[k] - size.width);
                    break;
                default:
                    at.x = 0;
                    break;
            }
            switch (entry.options.GetVAlign())
            {
                case Align::eVAlignTop:
                    at.y = y;
                    break;
                case Align::eVAlignCenter:
                    // A row with a pixel height can be lower than its cell: at 20 against 30 the
                    // cell starts 5 above the row and overhangs it equally below.
                    at.y = SaturatedInt(Wide(y) + (Wide(heights[j]) - size.height) / 2);
                    break;
                case Align::eVAlignBottom:
                    at.y = SaturatedInt(Wide(y) + heights[j] - size.height);
                    break;
                default:
                    at.y = 0;
                    break;
            }
            entry.cell->Place(at);
            // Advances by the column's width, not the cell's, so that cells of different rows line
            // up.
            x = SaturatedInt(Wide(x) + widths[k] + m_hSpacing);
            ++k;
        }
        // Advances for a row without displayed cells as well, matching the gaps counted in
        // ComputeContentSize.
        y = SaturatedInt(Wide(y) + heights[j] + m_vSpacing);
        ++j;
    }
}

} // namespace Orvex::Layout
