#pragma once

#include "core/C2DPoint.h"
#include "core/CColor.h"

namespace Orvex::Graphics {

/// Reads and writes single pixels of a bitmap as RGB colours. Coordinates are not checked:
/// callers keep 0 <= x < width and 0 <= y < height. Must not outlive its bitmap.
class IRGBPixelAccess
{
public:
    virtual CColor GetPixel(Core::C2DPoint const& point) = 0;
    virtual void SetPixel(Core::C2DPoint const& point, CColor const& color) = 0;
    virtual ~IRGBPixelAccess() = default;
};

} // namespace Orvex::Graphics
