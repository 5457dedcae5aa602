#pragma once

#include "core/C2DRectangle.h"
#include "core/TIArgEventProvider.h"
#include "core/I2DDrawer.h"
#include "core/I2DSize.h"

namespace Orvex::Graphics {

/// The contract of every drawer: it paints, hit-tests, has one size (I2DSize is a virtual
/// base) and announces the areas that must be painted again. Widgets, skin elements and
/// actions hold drawers through this interface; holders that own one delete it through it.
/// Uses only core/ headers, so that the data model can name it without linking graphics.
class I2DGraphics : public I2DDrawer, public virtual I2DSize
{
public:
    /// Notified by the drawer with an area, in its own coordinates, to paint again.
    virtual Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvent() = 0;
    /// True when what lies under the drawer shows through.
    virtual bool IsTransparent() const = 0;
};

} // namespace Orvex::Graphics
