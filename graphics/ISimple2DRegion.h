#pragma once

#include "core/C2DPoint.h"
#include "core/C2DRectangle.h"

namespace Orvex::Graphics {

/// A set of pixels: the clip and update regions of drawing. A region without a shape is empty
/// and ignores the changing operations.
class ISimple2DRegion
{
public:
    /// x and y truncated, width and height rounded; (0, 0, 0, 0) without a shape.
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    /// A new region (the caller owns it) over a copy of the shape.
    virtual ISimple2DRegion* Clone() const = 0;
    virtual void IntersectRectangle(Core::C2DRectangle const& rectangle) = 0;
    virtual void Offset(Core::C2DPoint const& offset) = 0;
    /// The bounds of the intersection with the rectangle; the region stays as it is.
    virtual Core::C2DRectangle GetIntersectionBounds(Core::C2DRectangle const& rectangle) const = 0;
    virtual ~ISimple2DRegion() = default;
};

} // namespace Orvex::Graphics
