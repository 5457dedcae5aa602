#pragma once

#include "core/C2DSize.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

class IDrawSurface;
class IAdaptedDrawSurface;
class CSharedImage;
class IRGBPixelAccess;

/// An in-memory pixel buffer over a native bitmap context. A bitmap without pixels answers
/// null pointers and the size (0, 0). GUI thread only.
class IBitmap
{
public:
    /// May be null.
    virtual CGContextRef GetNativeContext() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
    /// 0 without a context.
    virtual int GetBitsPerPixel() const = 0;
    virtual void const* GetConstData() const = 0;
    virtual void* GetData() = 0;
    /// A new software surface on the bitmap (the caller owns it); null without pixels. It holds
    /// no reference on the bitmap and is deleted before the bitmap or its context goes.
    virtual IDrawSurface* CreateDrawSurface() = 0;
    virtual IAdaptedDrawSurface* CreateAdaptedDrawSurface() = 0;
    /// Zero-fills the pixels.
    virtual void Clear() = 0;
    /// A new image (the caller owns it) that reads these pixels in place; the pixels live until
    /// the last bitmap and image on them has gone.
    virtual CSharedImage* CreateImage() = 0;
    /// A new accessor for depths 8, 16, 24 and 32 (the caller owns it); null otherwise or
    /// without pixels. It must not outlive the bitmap.
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    virtual IRGBPixelAccess* CreateConstPixelAccess() const = 0;
    virtual ~IBitmap() = default;
};

} // namespace Orvex::Graphics
