/*
 * Keeps each cover in two places: a tree ordered by rank, which owns the entry, and the rank list
 * of one grid cell, which points at that entry. Set and Erase change both together with the grid's
 * count of covers, and a new rectangle for a rank goes through an erase and a fresh insertion.
 * CountAbove and CountLookups give a walk the two costs it compares before it chooses its way.
 */
#include "gui/CCoverIndex.h"

#include <algorithm>
#include <limits>

namespace Orvex::GUI {

namespace {

bool Same(Core::C2DRectangle const& a, Core::C2DRectangle const& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

void CCoverIndex::Set(unsigned long long rank, ILightWidget* widget, Core::C2DRectangle const& r)
{
    auto const filed = m_entries.find(rank);
    if (filed != m_entries.end() && filed->second.widget == widget && Same(filed->second.rectangle, r))
        return;
    Erase(rank);
    if (r.width <= 0 || r.height <= 0)
        return; // covers nothing until it has a size, which it announces with a redraw
    // A cover of 100 by 20 has extent 100, passes the cells of 16, 32 and 64 and stops at grid 3
    // with cells of 128.
    int grid = 0;
    long long const extent = std::max(r.width, r.height);
    while (CellSize(grid) < extent)
        ++grid;
    long long const size = CellSize(grid);
    CEntry const entry{widget, r, grid, Key(Cell(r.x, size), Cell(r.y, size))};
    // The tree keeps its nodes in place, so this address stays valid in the cell's list until the
    // rank is erased.
    CEntry const* filedEntry = &m_entries.insert(std::make_pair(rank, entry)).first->second;
    CGrid& cells = m_grids[static_cast<std::size_t>(grid)];
    cells.cells[entry.cell].Insert(rank, filedEntry);
    ++cells.covers;
}

void CCoverIndex::Erase(unsigned long long rank)
{
    auto found = m_entries.find(rank);
    if (found == m_entries.end())
        return;
    // The entry names the grid and the cell to clean up, so it leaves the tree last.
    CEntry const& entry = found->second;
    CGrid& cells = m_grids[static_cast<std::size_t>(entry.grid)];
    auto cell = cells.cells.find(entry.cell);
    if (cell != cells.cells.end())
    {
        cell->second.Erase(rank);
        if (cell->second.IsEmpty())
            cells.cells.erase(cell);
    }
    --cells.covers;
    m_entries.erase(found);
}

void CCoverIndex::Clear()
{
    m_entries.clear();
    for (CGrid& cells : m_grids)
    {
        cells.cells.clear();
        cells.covers = 0;
    }
}

std::size_t CCoverIndex::CountAbove(unsigned long long rank) const
{
    // rank + 1 would wrap to 0 and count all entries.
    if (rank == std::numeric_limits<unsigned long long>::max())
        return 0;
    // order_of_key counts the keys below its argument: of the ranks 1, 3 and 5, two are below 3 +
    // 1, which leaves one above 3.
    return m_entries.size() - m_entries.order_of_key(rank + 1);
}

std::size_t CCoverIndex::CountLookups(Core::C2DRectangle const& r, std::size_t limit) const
{
    unsigned long long count = 0;
    for (int grid = 0; grid < kGrids && count < limit; ++grid)
    {
        if (m_grids[static_cast<std::size_t>(grid)].covers == 0)
            continue;
        long long const size = CellSize(grid);
        // For x 20 and width 30 on cells of 16 the span is cells 1 to 3; with the extra one before
        // it, 3 - 1 + 2 = 4 columns.
        long long const across = Cell(static_cast<long long>(r.x) + r.width - 1, size) - Cell(r.x, size) + 2;
        long long const down = Cell(static_cast<long long>(r.y) + r.height - 1, size) - Cell(r.y, size) + 2;
        // Each factor is below 2^29: the product does not overflow.
        count += static_cast<unsigned long long>(across) * static_cast<unsigned long long>(down);
    }
    return count < limit ? static_cast<std::size_t>(count) : limit;
}

void CCoverIndex::SkipHoles(CCursor& cursor)
{
    while (cursor.first != cursor.second && cursor.first->entry == nullptr)
    {
        ++cursor.first;
        ++m_visits;
    }
}

// Rank lists

void CCoverIndex::CRankList::Insert(unsigned long long rank, CEntry const* entry)
{
    if (m_items.empty() || m_items.back().rank < rank)
    {
        m_items.push_back(CItem{rank, entry});
        ++m_live;
        return;
    }
    auto at = std::lower_bound(m_items.begin(), m_items.end(), rank,
                               [](CItem const& item, unsigned long long r) { return item.rank < r; });
    // The rank may still be here as a hole: filling it raises the live count, replacing a live
    // entry does not.
    if (at != m_items.end() && at->rank == rank)
    {
        m_live += at->entry == nullptr ? 1 : 0;
        at->entry = entry;
        return;
    }
    m_items.insert(at, CItem{rank, entry});
    ++m_live;
}

void CCoverIndex::CRankList::Erase(unsigned long long rank)
{
    auto at = std::lower_bound(m_items.begin(), m_items.end(), rank,
                               [](CItem const& item, unsigned long long r) { return item.rank < r; });
    if (at == m_items.end() || at->rank != rank || at->entry == nullptr)
        return;
    at->entry = nullptr;
    --m_live;
    // Three live items bear three holes; the fourth hole has them removed, which keeps the order
    // of the rest.
    if (m_live == 0)
        m_items.clear();
    else if (m_items.size() - m_live > m_live)
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](CItem const& item) { return item.entry == nullptr; }),
                      m_items.end());
}

void CCoverIndex::CRankList::Clear()
{
    m_items.clear();
    m_live = 0;
}

CCoverIndex::CRankList::CItem const* CCoverIndex::CRankList::Above(unsigned long long rank) const
{
    auto const at = std::upper_bound(m_items.begin(), m_items.end(), rank,
                                     [](unsigned long long r, CItem const& item) { return r < item.rank; });
    return m_items.data() + (at - m_items.begin());
}

} // namespace Orvex::GUI
