#pragma once

#include <cstddef>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/C2DRectangle.h"

namespace Orvex::GUI {

class ILightWidget;

/// The children of a light widget that may cover the ones below them, by drawing rank, each
/// filed under the 16-pixel cells its rectangle (as recorded) meets, so that an invalidation
/// visits only the possible covers that meet its rectangle. A rectangle of more than 16 cells
/// across or down is filed as wide and visited by every walk near it. [main-thread]
class CCoverIndex
{
public:
    /// Files the child under rank at the rectangle, replacing what that rank had (nothing to
    /// do when it is filed there already).
    void Set(unsigned long long rank, ILightWidget* widget, Core::C2DRectangle const& rectangle);
    void Erase(unsigned long long rank);
    void Clear();

    /// Calls visit(widget) for each cover of a rank above the given one filed where the
    /// rectangle lies, in rank order, each once, until visit returns false.
    template <class F>
    void Walk(unsigned long long above, Core::C2DRectangle const& rectangle, F const& visit);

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
        long long x0, y0, x1, y1; // cells, inclusive
        bool wide;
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
    static constexpr long long kCell = 16;
    static constexpr long long kMaxSpan = 16;

    static long long Cell(long long v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }
    static unsigned long long Key(long long x, long long y)
    {
        return (static_cast<unsigned long long>(x) << 32) ^ (static_cast<unsigned long long>(y) & 0xFFFFFFFFull);
    }

    std::map<unsigned long long, CEntry> m_entries;
    std::unordered_map<unsigned long long, CRankList> m_cells;
    CRankList m_wide;
    std::vector<std::pair<CRankList::CItem const*, CRankList::CItem const*>> m_cursors;
};

template <class F>
void CCoverIndex::Walk(unsigned long long above, Core::C2DRectangle const& r, F const& visit)
{
    if (m_entries.empty() || r.width <= 0 || r.height <= 0)
        return;
    long long const x0 = Cell(r.x), y0 = Cell(r.y);
    long long const x1 = Cell(static_cast<long long>(r.x) + r.width - 1);
    long long const y1 = Cell(static_cast<long long>(r.y) + r.height - 1);
    if (x1 - x0 >= kMaxSpan || y1 - y0 >= kMaxSpan)
    {
        for (auto it = m_entries.upper_bound(above); it != m_entries.end(); ++it)
            if (Meet(it->second.rectangle, r) && !visit(*it->second.widget))
                return;
        return;
    }
    m_cursors.clear();
    for (long long y = y0; y <= y1; ++y)
        for (long long x = x0; x <= x1; ++x)
        {
            auto found = m_cells.find(Key(x, y));
            if (found != m_cells.end())
                m_cursors.emplace_back(found->second.Above(above), found->second.End());
        }
    m_cursors.emplace_back(m_wide.Above(above), m_wide.End());
    for (;;)
    {
        unsigned long long next = 0;
        CEntry const* entry = nullptr;
        for (auto& cursor : m_cursors)
        {
            while (cursor.first != cursor.second && cursor.first->entry == nullptr)
                ++cursor.first;
            if (cursor.first != cursor.second && (entry == nullptr || cursor.first->rank < next))
            {
                next = cursor.first->rank;
                entry = cursor.first->entry;
            }
        }
        if (entry == nullptr)
            return;
        for (auto& cursor : m_cursors)
            if (cursor.first != cursor.second && cursor.first->rank == next)
                ++cursor.first;
        if (Meet(entry->rectangle, r) && !visit(*entry->widget))
            return;
    }
}

} // namespace Orvex::GUI
