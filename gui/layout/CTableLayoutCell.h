#pragma once

#include <list>
#include <memory>

#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TEqualOperatorCopier.h"
#include "gui/layout/CBaseGroupLayoutCell.h"
#include "gui/layout/CLayoutEntry.h"
#include "gui/layout/ITableLayoutRow.h"

namespace Orvex::Layout {

/// A group that arranges its children in rows and columns. Cells go into the current row;
/// every column is as wide as its widest cell, every row as high as its highest cell unless it
/// has a height in pixels or a height relative to the table. Children whose own display flag
/// is off take no column and are placed at (0, 0). Explicit positions and flex are not used.
///
/// Rows and the cells added as owned are deleted with their row; the other cells belong to the
/// caller and lose their parent when they leave.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    /// No rows, requested size (width, height), both auto flags on.
    CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing);
    ~CTableLayoutCell() override;

    /// A table without columns is as large as its margins, spacing and pixel row heights.
    void ComputeContentSize(bool updateChildren) override;
    /// Deletes the row when it is in the table; in every case new rows go to the end and new
    /// cells to the end of the last row.
    virtual void RemoveRow(ITableLayoutRow* row);
    /// New rows go just behind the row (first for null or a row not in the table) and new cells
    /// to the end of the row before them. Returns that row, the new current row.
    virtual ITableLayoutRow* SetInsertRow(ITableLayoutRow* row);
    /// The row just before the row insertion point; null at the beginning.
    virtual ITableLayoutRow* GetInsertRow() const;
    /// Adds to the current row; null (nothing added) for a null cell or without a current row.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteOwned) override;
    /// Null: the beginning of the current row. A cell of the table: just behind it, in its row.
    /// Any other cell: the end of the last row.
    void SetInsertPosition(ILayoutCell* after) override;
    ILayoutCell* GetInsertPosition() const override;

    /// Deletes every row with its owned cells (the other cells are not cleared) and re-lays out.
    void Clear() override;
    void Place(const Core::C2DPoint& point) override;
    /// The table itself first, then its cells row by row.
    void EnableLayout(bool enable) override;

    /// Adds a row before the row insertion point and makes it the current row. Its height:
    /// pixelHeight when 0 or more; else relativeHeight of the table's inner height when 0 or
    /// more; else the height of its highest cell.
    ITableLayoutRow* AddRow(float relativeHeight, int pixelHeight);

private:
    class CRow;
    using CRows = std::list<std::unique_ptr<CRow>>;
    using CCells = std::list<CLayoutEntry>;
    using CLengths = Core::TDynamicVector<int, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<int>>;

    CRow* GetCurrentRow() const;
    int GetRowCount() const;
    int GetLargestCellCount() const;
    /// The cell insertion point at the end of the last row, or none without rows.
    void InsertCellsAtLastRow();

    int m_hSpacing;
    int m_vSpacing;
    int m_columnCount = 0;
    CLengths m_columnWidths;
    CLengths m_rowHeights;
    CRows m_rows;
    // Valid in the current row whenever there is one; unused otherwise.
    CCells::iterator m_cellInsertAt;
    CRows::iterator m_rowInsertAt;
};

} // namespace Orvex::Layout
