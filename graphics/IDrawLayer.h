#pragma once

#include "core/C2DSize.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// A native layer as the draw surfaces draw it. No class of the framework makes one.
class IDrawLayer
{
public:
    /// Not retained for the caller.
    virtual CGLayerRef GetNativeLayer() const = 0;
    virtual CGLayerRef GetNativeLayer() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual ~IDrawLayer() = default;
};

} // namespace Orvex::Graphics
