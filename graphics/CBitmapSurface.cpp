/*
 * Keeps a bitmap view beside the base surface's context reference, and drops that view before the
 * context is released or handed back.
 */
#include "graphics/CBitmapSurface.h"

#include <cmath>

#include "graphics/BitmapContextFunctions.h"
#include "graphics/FloatToInt.h"

namespace Orvex::Graphics {

CBitmapSurface::CBitmapSurface(CGContextRef context)
    : CDrawSurface(context), m_bitmap(context), m_contextHeight(GetBitmapContextSize(context).height)
{
}

CBitmapSurface::~CBitmapSurface() { m_bitmap.DetachNativeContext(); }

Core::C2DPoint CBitmapSurface::GetOrigin()
{
    if (m_context == nullptr)
        return Core::C2DPoint(0, 0);
    const CGAffineTransform ctm = CGContextGetCTM(m_context);
    // At height 100, SetOrigin(10, 20) on a flipped context leaves ty at 80, so y reads 100 - 80 =
    // 20.
    return Core::C2DPoint(SaturatedTrunc(ctm.tx + 0.5f),
                          SaturatedTrunc(double(m_contextHeight) - std::trunc(double(ctm.ty + 0.5f))));
}

CGContextRef CBitmapSurface::DetachContext()
{
    m_bitmap.DetachNativeContext();
    return CDrawSurface::DetachContext();
}

} // namespace Orvex::Graphics
