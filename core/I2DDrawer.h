#pragma once

#include "core/C2DPoint.h"

namespace Orvex::Graphics {

class IDrawSurface;
class ISimple2DRegion;

/// Something that paints itself on a draw surface and answers whether a point hits it.
class I2DDrawer
{
public:
    /// Paints on surface; clip is the region to paint (null: the whole drawer).
    virtual void Draw(IDrawSurface& surface, ISimple2DRegion const* clip) = 0;
    /// The point is in the drawer's own coordinates.
    virtual bool HitTest(Core::C2DPoint const& point) = 0;
    virtual ~I2DDrawer() = default;
};

} // namespace Orvex::Graphics
