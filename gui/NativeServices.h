#pragma once

#include "core/C2DPoint.h"

// The toolkit's system services for code outside the native layer: native objects travel as
// untyped handles, and no platform type appears. All [main-thread].

namespace Orvex::GUI {

/// The mouse position in top-left screen coordinates.
Core::C2DPoint GetMouseScreenPosition();
/// p: from screen coordinates to the native view's; the view, or null (p left) when the view or
/// its window is missing.
void* ScreenToNativeView(void* nativeView, Core::C2DPoint& p);
/// Moves the native child view into the native parent view at the same top-left offset.
void SetNativeParent(void* nativeChild, void* nativeParent);
/// True when the native window's alpha is exactly 1.
bool IsNativeWindowOpaque(void* nativeWindow);
void SetNativeWindowOpacity(void* nativeWindow, float opacity);

} // namespace Orvex::GUI
