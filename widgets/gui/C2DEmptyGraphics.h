#pragma once

#include "graphics/C2DGraphicsBase.h"

namespace Orvex::Graphics {

/// A drawer that paints nothing: the graphics of the invisible widgets, hit over its whole
/// area so that they take the mouse over pictures drawn by others.
///
/// [main-thread]
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    C2DEmptyGraphics(bool transparent, bool hitTestable) : m_transparent(transparent), m_hitTestable(hitTestable) {}

    void Draw(IDrawSurface&, ISimple2DRegion const*) override {}
    /// Inside 0 <= x < width and 0 <= y < height, when hit-testable; a zero size is never hit.
    bool HitTest(Core::C2DPoint const& point) override
    {
        Core::C2DSize const size = GetSize();
        return m_hitTestable && point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height;
    }
    bool IsTransparent() const override { return m_transparent; }

private:
    bool m_transparent;
    bool m_hitTestable;
};

} // namespace Orvex::Graphics
