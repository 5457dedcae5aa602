#pragma once

#include "graphics/IDrawSurface.h"

namespace Orvex::Graphics {

/// A draw surface over a native context; no operations of its own.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
};

} // namespace Orvex::Graphics
