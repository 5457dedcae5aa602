#include "gui/CCoverIndex.h"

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
    if (entry.wide)
    {
        m_wide.insert(rank);
    }
    else
    {
        for (long long y = entry.y0; y <= entry.y1; ++y)
            for (long long x = entry.x0; x <= entry.x1; ++x)
                m_cells[Key(x, y)].insert(rank);
    }
    m_entries.emplace(rank, entry);
}

void CCoverIndex::Erase(unsigned long long rank)
{
    auto found = m_entries.find(rank);
    if (found == m_entries.end())
        return;
    CEntry const& entry = found->second;
    if (entry.wide)
    {
        m_wide.erase(rank);
    }
    else
    {
        for (long long y = entry.y0; y <= entry.y1; ++y)
            for (long long x = entry.x0; x <= entry.x1; ++x)
            {
                auto cell = m_cells.find(Key(x, y));
                if (cell == m_cells.end())
                    continue;
                cell->second.erase(rank);
                if (cell->second.empty())
                    m_cells.erase(cell);
            }
    }
    m_entries.erase(found);
}

void CCoverIndex::Clear()
{
    m_entries.clear();
    m_cells.clear();
    m_wide.clear();
}

} // namespace Orvex::GUI
