#pragma once

#include "graphics/DIBIterators.h"
#include "graphics/IRGBPixelAccess.h"

namespace Orvex::Graphics {

/// Pixel access over borrowed pixel memory in one of the four layouts of DIBIterators.h;
/// each address is computed from the pointer, stride and origin, with no platform call.
template <class TIterator>
class TDIBPixelAccess : public IRGBPixelAccess
{
public:
    using Unit = typename TIterator::Unit;

    /// stride in the layout's storage unit.
    TDIBPixelAccess(void* pixels, int width, int height, int stride)
        : m_pixels(static_cast<Unit*>(pixels)), m_width(width), m_height(height), m_stride(stride)
    {
    }

    CColor GetPixel(Core::C2DPoint const& point) override
    {
        return TIterator::Get(TIterator::At(m_pixels, m_stride, m_originX + point.x, m_originY + point.y));
    }

    void SetPixel(Core::C2DPoint const& point, CColor const& color) override
    {
        TIterator::Put(TIterator::At(m_pixels, m_stride, m_originX + point.x, m_originY + point.y),
                       TIterator::PenOf(color));
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    Unit* m_pixels;
    int m_width;
    int m_height;
    int m_stride;
    int m_originX = 0;
    int m_originY = 0;
};

} // namespace Orvex::Graphics
