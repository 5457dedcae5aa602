#pragma once

#include "core/C2DSize.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// A read-only native picture with its size and depth.
class IImage
{
public:
    /// The native image, owned by the image object (not retained for the caller); may be null.
    virtual CGImageRef GetNativeImage() const = 0;
    virtual CGImageRef GetNativeImage() = 0;
    /// (0, 0) without a native image.
    virtual Core::C2DSize GetSize() const = 0;
    /// 0 without a native image.
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};

} // namespace Orvex::Graphics
