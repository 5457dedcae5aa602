#include "gui/CCoverIndex.h"

#include <algorithm>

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
    CEntry entry{widget,
                 r,
                 Cell(r.x),
                 Cell(r.y),
                 Cell(static_cast<long long>(r.x) + r.width - 1),
                 Cell(static_cast<long long>(r.y) + r.height - 1),
                 false};
    entry.wide = entry.x1 - entry.x0 >= kMaxSpan || entry.y1 - entry.y0 >= kMaxSpan;
    CEntry const* filedEntry = &m_entries.emplace(rank, entry).first->second;
    if (entry.wide)
    {
        m_wide.Insert(rank, filedEntry);
    }
    else
    {
        for (long long y = entry.y0; y <= entry.y1; ++y)
            for (long long x = entry.x0; x <= entry.x1; ++x)
                m_cells[Key(x, y)].Insert(rank, filedEntry);
    }
}

void CCoverIndex::Erase(unsigned long long rank)
{
    auto found = m_entries.find(rank);
    if (found == m_entries.end())
        return;
    CEntry const& entry = found->second;
    if (entry.wide)
    {
        m_wide.Erase(rank);
    }
    else
    {
        for (long long y = entry.y0; y <= entry.y1; ++y)
            for (long long x = entry.x0; x <= entry.x1; ++x)
            {
                auto cell = m_cells.find(Key(x, y));
                if (cell == m_cells.end())
                    continue;
                cell->second.Erase(rank);
                if (cell->second.IsEmpty())
                    m_cells.erase(cell);
            }
    }
    m_entries.erase(found);
}

void CCoverIndex::Clear()
{
    m_entries.clear();
    m_cells.clear();
    m_wide.Clear();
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
