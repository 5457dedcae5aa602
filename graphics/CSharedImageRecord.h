#pragma once

#include "graphics/TSharedNativeRecord.h"
#include "platform/coregraphics/CoreGraphics.h"

namespace Orvex::Graphics {

/// What all copies of one image share: change event, native image, count.
using CSharedImageRecord = TSharedNativeRecord<CGImageRef>;

} // namespace Orvex::Graphics
