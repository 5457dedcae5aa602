#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include "core/C2DRectangle.h"

namespace Orvex::GUI {

class ILightWidget;

/// The children of a light widget that may cover the ones below them, by drawing rank. Each is
/// filed once, under the cell of its top-left corner on the grid of square cells (16, 32, 64, ...
/// pixels) that is the finest with cells at least as large as the cover. A cover that meets a
/// rectangle then lies on its grid in the cells of the rectangle's span widened by one cell up
/// and to the left: a walk looks up those cells, on the grids that hold covers, and looks at the
/// covers filed there above its rank, whatever their size, and at no other. When those cells or
/// the covers in them would be as many as all the covers above the rank, it looks at the covers
/// above in order instead: a walk never looks at more covers than that plain walk does, and looks
/// up fewer cells. [main-thread]
class CCoverIndex
{
public:
    /// Files the child under rank at the rectangle, replacing what that rank had (nothing to
    /// do when it is filed there already).
    void Set(unsigned long long rank, ILightWidget* widget, Core::C2DRectangle const& rectangle);
    void Erase(unsigned long long rank);
    void Clear();

    /// Calls visit(widget) for each cover of a rank above the given one that meets the
    /// rectangle, in rank order, each once, until visit returns false. visit must not change
    /// the index.
    template <class F>
    void Walk(unsigned long long above, Core::C2DRectangle const& rectangle, F const& visit);

    /// The entries the last walk looked at, and the cells it looked up.
    std::size_t GetLastWalkVisits() const { return m_visits; }
    std::size_t GetLastWalkLookups() const { return m_lookups; }

    /// True when the rectangles share a pixel; the ends are summed without overflow.
    static bool Meet(Core::C2DRectangle const& a, Core::C2DRectangle const& b)
    {
        return a.x < static_cast<long long>(b.x) + b.width && b.x < static_cast<long long>(a.x) + a.width &&
               a.y < static_cast<long long>(b.y) + b.height && b.y < static_cast<long long>(a.y) + a.height;
    }

private:
    struct CEntry
    {
        ILightWidget* widget;
        Core::C2DRectangle rectangle;
        int grid;
        unsigned long long cell;
    };
    /// A cell's ranks in increasing order, each with its entry, in one array. An erased rank
    /// stays as a hole until the holes outnumber the rest, so that taking the bottom of a tall
    /// stack off does not shift the array each time; layouts file ranks in increasing order,
    /// so an insertion is mostly an append.
    class CRankList
    {
    public:
        struct CItem
        {
            unsigned long long rank;
            CEntry const* entry; // null for a hole
        };
        void Insert(unsigned long long rank, CEntry const* entry);
        void Erase(unsigned long long rank);
        void Clear();
        bool IsEmpty() const { return m_live == 0; }
        /// The first item of a rank above the given one.
        CItem const* Above(unsigned long long rank) const;
        CItem const* End() const { return m_items.data() + m_items.size(); }

    private:
        std::vector<CItem> m_items;
        std::size_t m_live = 0;
    };
    struct CGrid
    {
        std::unordered_map<unsigned long long, CRankList> cells;
        std::size_t covers = 0;
    };
    /// The entries by rank, counting those above a rank in logarithmic time.
    using CEntries = __gnu_pbds::tree<unsigned long long, CEntry, std::less<unsigned long long>,
                                      __gnu_pbds::rb_tree_tag, __gnu_pbds::tree_order_statistics_node_update>;
    using CCursor = std::pair<CRankList::CItem const*, CRankList::CItem const*>;

    static constexpr long long kCell = 16;
    /// Cells of 16 << 27 = 2^31 pixels hold any rectangle.
    static constexpr int kGrids = 28;

    static long long CellSize(int grid) { return kCell << grid; }
    static long long Cell(long long v, long long size) { return v >= 0 ? v / size : -((-v + size - 1) / size); }
    static unsigned long long Key(long long x, long long y)
    {
        return (static_cast<unsigned long long>(x) << 32) ^ (static_cast<unsigned long long>(y) & 0xFFFFFFFFull);
    }
    std::size_t CountAbove(unsigned long long rank) const;
    /// The cells a walk of the rectangle looks up, counted up to limit.
    std::size_t CountLookups(Core::C2DRectangle const& r, std::size_t limit) const;
    void SkipHoles(CCursor& cursor);

    CEntries m_entries;
    std::array<CGrid, kGrids> m_grids;
    std::vector<CCursor> m_cursors;
    std::size_t m_visits = 0;
    std::size_t m_lookups = 0;
};

template <class F>
void CCoverIndex::Walk(unsigned long long above, Core::C2DRectangle const& r, F const& visit)
{
    m_visits = 0;
    m_lookups = 0;
    if (m_entries.empty() || r.width <= 0 || r.height <= 0)
        return;
    std::size_t const plain = CountAbove(above);
    bool walkPlainly = CountLookups(r, plain) >= plain;
    m_cursors.clear();
    std::size_t items = 0;
    for (int grid = 0; grid < kGrids && !walkPlainly; ++grid)
    {
        CGrid const& cells = m_grids[static_cast<std::size_t>(grid)];
        if (cells.covers == 0)
            continue;
        long long const size = CellSize(grid);
        long long const x1 = Cell(static_cast<long long>(r.x) + r.width - 1, size);
        long long const y1 = Cell(static_cast<long long>(r.y) + r.height - 1, size);
        for (long long y = Cell(r.y, size) - 1; y <= y1; ++y)
            for (long long x = Cell(r.x, size) - 1; x <= x1; ++x)
            {
                ++m_lookups;
                auto found = cells.cells.find(Key(x, y));
                if (found == cells.cells.end())
                    continue;
                CCursor const cursor(found->second.Above(above), found->second.End());
                if (cursor.first == cursor.second)
                    continue;
                m_cursors.push_back(cursor);
                items += static_cast<std::size_t>(cursor.second - cursor.first);
            }
        walkPlainly = items > plain;
    }
    if (walkPlainly)
    {
        for (auto it = m_entries.upper_bound(above); it != m_entries.end(); ++it)
        {
            ++m_visits;
            if (Meet(it->second.rectangle, r) && !visit(*it->second.widget))
                return;
        }
        return;
    }
    // Each cover lies in one cell: the cells' lists merged by rank give each once, in order.
    auto const later = [](CCursor const& a, CCursor const& b) { return a.first->rank > b.first->rank; };
    std::size_t live = 0;
    for (CCursor& cursor : m_cursors)
    {
        SkipHoles(cursor);
        if (cursor.first != cursor.second)
            m_cursors[live++] = cursor;
    }
    m_cursors.resize(live);
    std::make_heap(m_cursors.begin(), m_cursors.end(), later);
    while (!m_cursors.empty())
    {
        std::pop_heap(m_cursors.begin(), m_cursors.end(), later);
        CCursor& cursor = m_cursors.back();
        CEntry const* entry = cursor.first->entry;
        ++cursor.first;
        ++m_visits;
        SkipHoles(cursor);
        if (cursor.first == cursor.second)
            m_cursors.pop_back();
        else
            std::push_heap(m_cursors.begin(), m_cursors.end(), later);
        if (Meet(entry->rectangle, r) && !visit(*entry->widget))
            return;
    }
}

} // namespace Orvex::GUI
