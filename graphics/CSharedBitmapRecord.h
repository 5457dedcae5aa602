#pragma once

#include "graphics/TSharedNativeRecord.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// What all bitmap objects on the same pixels share: change event, native context (null for a
/// bitmap without pixels), count. The pixel memory is the context's data; the last holder
/// frees it.
using CSharedBitmapRecord = TSharedNativeRecord<CGContextRef>;

} // namespace Orvex::Graphics
