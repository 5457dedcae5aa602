#pragma once

#include "graphics/CBitmapAdapter.h"
#include "graphics/CDrawSurface.h"

namespace Orvex::Graphics {

/// The draw surface of a bitmap context; hands out an adapter over the same context as its
/// bitmap. Fills, images and text go through the native context.
class CBitmapSurface : public CDrawSurface
{
public:
    /// Takes over the caller's reference of the context.
    explicit CBitmapSurface(CGContextRef context);
    ~CBitmapSurface() override;

    /// The sum of all SetOrigin offsets on a flipped bitmap context:
    /// (int(tx + 0.5), height - int(ty + 0.5)), held at the int range.
    Core::C2DPoint GetOrigin() override;
    IBitmap* GetBitmap() override { return &m_bitmap; }
    IBitmap const* GetConstBitmap() const override { return &m_bitmap; }
    /// The adapter lets go of the context too, so that it never reaches a context given back.
    CGContextRef DetachContext() override;

protected:
    CBitmapAdapter m_bitmap;
    int m_contextHeight;
};

} // namespace Orvex::Graphics
