#pragma once

#include "graphics/TSharedNativeRecord.h"
#include "platform/coregraphics/CoreText.h"

namespace Orvex::Graphics {

/// One entry of the font manager: change event, native font (owned, may be null), count.
using CSharedFontRecord = TSharedNativeRecord<CTFontRef>;

} // namespace Orvex::Graphics
