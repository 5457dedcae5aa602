#pragma once

#include <vector>

#include "core/C2DPoint.h"
#include "core/C2DSize.h"
#include "gui/layout/CLayoutCell.h"

namespace OrvexTest {

/// A leaf cell with a natural size, which it takes whenever its size is recomputed; it
/// counts what the layout asks of it and remembers where it was placed last.
class CFakeLayoutCell : public Orvex::Layout::CLayoutCell
{
public:
    explicit CFakeLayoutCell(int width = 0, int height = 0, bool* deleted = nullptr)
        : natural(width, height), m_deleted(deleted)
    {
    }
    ~CFakeLayoutCell() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

    void Clear() override { ++clears; }
    void UpdateSize() override
    {
        if (!IsDirty())
            return;
        ++sizeUpdates;
        SetSize(natural);
        ClearDirty();
    }
    void Place(const Orvex::Core::C2DPoint& point) override
    {
        StorePosition(point);
        placedAt = point;
        ++places;
        if (placements)
            placements->push_back(this);
    }
    void EnableLayout(bool enable) override
    {
        if (watchedParent)
            parentEnabledFirst = watchedParent->IsLayoutEnabled();
        CLayoutCell::EnableLayout(enable);
    }

    /// Changes the natural size and lets the layout climb, as a widget that resized itself.
    void Grow(int width, int height)
    {
        natural = Orvex::Core::C2DSize(width, height);
        UpdateLayout();
    }

    int X() const { return placedAt.x; }
    int Y() const { return placedAt.y; }
    int Width() const { return GetSize().width; }
    int Height() const { return GetSize().height; }

    Orvex::Core::C2DSize natural;
    Orvex::Core::C2DPoint placedAt{-1000, -1000};
    int clears = 0;
    int sizeUpdates = 0;
    int places = 0;
    /// When set, every placement appends this cell: the order in which a group placed them.
    std::vector<const CFakeLayoutCell*>* placements = nullptr;
    /// When set, EnableLayout records whether this cell was already enabled.
    const Orvex::Layout::ILayoutCell* watchedParent = nullptr;
    bool parentEnabledFirst = false;

private:
    bool* m_deleted;
};

} // namespace OrvexTest
