#pragma once

#include "graphics/CBitmapSurface.h"
#include "graphics/DIBIterators.h"

namespace Orvex::Graphics {

/// The software surface of a bitmap context in one of the four layouts of DIBIterators.h: lines
/// and points go straight into the pixel memory (Bresenham lines, Wu's anti-aliased lines,
/// anti-aliased points) inside the native clip; everything else is the native surface's. Origin
/// and clip are read from the native context at the start of every primitive; from an origin
/// beyond the int range no pixel is reached.
template <class TIterator>
class TDIBSurface : public CBitmapSurface
{
public:
    using Unit = typename TIterator::Unit;

    /// Takes over the caller's reference of the bitmap context.
    explicit TDIBSurface(CGContextRef context);

    void SetPenColor(CColor const& color) override;
    void DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to) override;
    void DrawPolyline(Core::C2DPoint const* points, int count) override;
    void DrawPoint(Core::C2DPoint const& point) override;
    void DrawPoints(Core::C2DPoint const* points, int count) override;
    void DrawFloatLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to) override;
    void DrawFloatPolyline(Core::C2DFloatPoint const* points, int count) override;
    void DrawFloatPoint(Core::C2DFloatPoint const& point) override;
    void DrawFloatPoints(Core::C2DFloatPoint const* points, int count) override;
    void RestoreState() override;
    CGContextRef DetachContext() override;

private:
    /// Reads origin and clip; false when nothing can be drawn.
    bool BeginPrimitive();
    /// A point moved by the origin into pixel coordinates, in 64 bits.
    struct SPixel
    {
        long long x, y;
    };
    SPixel Moved(Core::C2DPoint const& point) const
    {
        return SPixel{0LL + point.x + m_origin.x, 0LL + point.y + m_origin.y};
    }
    /// The ends in pixel coordinates.
    void ClippedLine(SPixel from, SPixel to);
    void ClippedFloatLine(float x1, float y1, float x2, float y2);
    void FloatPoint(float x, float y);
    void Put(int x, int y) { TIterator::Put(TIterator::At(m_pixels, m_stride, x, y), m_penValue); }
    void Blend(int x, int y, int weight)
    {
        if (weight != 0)
            TIterator::Blend(TIterator::At(m_pixels, m_stride, x, y), m_penValue, weight);
    }

    Unit* m_pixels;
    int m_width;
    int m_height;
    int m_stride;
    CColor m_pen;
    typename TIterator::Pen m_penValue;
    Core::C2DPoint m_origin;
    Core::C2DFloatPoint m_floatOrigin;
    int m_xMin = 0, m_xMax = -1, m_yMin = 0, m_yMax = -1;
};

/// The software surface for a bitmap context by its bits per pixel (a plain CBitmapSurface for
/// a depth without a layout), taking over one reference of the context; null, the reference
/// left with the caller, when the context has no pixels.
IDrawSurface* CreateDIBSurface(CGContextRef context);
/// The same, as the class.
CBitmapSurface* CreateBitmapSurface(CGContextRef context);

} // namespace Orvex::Graphics
