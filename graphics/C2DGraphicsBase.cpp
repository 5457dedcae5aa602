/*
 * Stores a drawer's size with negative sides as 0 before notifying, so listeners already read the
 * new size.
 */
#include "graphics/C2DGraphicsBase.h"

namespace Orvex::Graphics {

void C2DGraphicsBase::SetSizeImpl(Core::C2DSize const& requested)
{
    if (requested.width == size.width && requested.height == size.height)
        return;
    size.width = requested.width > 0 ? requested.width : 0;
    size.height = requested.height > 0 ? requested.height : 0;
    sizeChangedEvent.Notify();
}

} // namespace Orvex::Graphics
