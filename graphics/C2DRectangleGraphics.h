#pragma once

#include "core/CColor.h"
#include "graphics/C2DGraphicsBase.h"

namespace Orvex::Graphics {

/// A one-pixel rectangle outline over the drawer's whole area (the zoom selector's frame).
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    /// Size (0, 0), white outline, pen style 0.
    C2DRectangleGraphics() : m_color(255, 255, 255) {}

    void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return false; }
    bool IsTransparent() const override { return true; }

    /// A new colour redraws the whole area.
    void SetColor(CColor const& color);
    CColor const& GetColor() const { return m_color; }
    /// Handed to the surface, which ignores it.
    void SetPenStyle(int style) { m_penStyle = style; }

private:
    CColor m_color;
    int m_penStyle = 0;
};

/// Fills its area, or the part of it being redrawn, with one colour.
class CColorDrawer : public C2DGraphicsBase
{
public:
    /// Size (0, 0); hitTest is the answer for every point.
    CColorDrawer(CColor const& color, bool hitTest) : m_color(color), m_hitTest(hitTest) {}

    /// Fills the clip's bounds when a clip is given, else the whole area.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return m_hitTest; }
    bool IsTransparent() const override { return false; }

    /// A new colour redraws the whole area.
    void SetColor(CColor const& color);

private:
    CColor m_color;
    bool m_hitTest;
};

} // namespace Orvex::Graphics
