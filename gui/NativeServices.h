#pragma once

#include "core/C2DPoint.h"
#include "core/CColor.h"

// The toolkit's system services for code outside the native layer: native objects travel as
// untyped handles, and no platform type appears. All [main-thread].

namespace Orvex::GUI {

/// The system's colours: 0 the text colour, 1 and 2 the text background colour, others black.
Graphics::CColor GetSystemColor(int index);

/// A retained native cursor for a system cursor id (the arrow for ids without a cursor of their
/// own); the caller releases it.
void* CreateNativeCursor(int cursorId);
/// Always null: cursors from image files are not supported.
void* CreateNativeImageCursor(char const* imagePath);
void SetCurrentNativeCursor(void* cursor);
void* GetCurrentNativeCursor();

/// The mouse position in top-left screen coordinates.
Core::C2DPoint GetMouseScreenPosition();
/// p: from screen coordinates to the native view's; the view, or null (p left) when the view or
/// its window is missing.
void* ScreenToNativeView(void* nativeView, Core::C2DPoint& p);
/// Moves the native child view into the native parent view at the same top-left offset; nothing
/// for a parent that is null or no view.
void SetNativeParent(void* nativeChild, void* nativeParent);
/// For a framework window: not its IsTransparent; for another native window: its alpha is
/// exactly 1.
bool IsNativeWindowOpaque(void* nativeWindow);
/// For a framework window: its SetOpacity (clamped, notified); for another: the native alpha.
void SetNativeWindowOpacity(void* nativeWindow, float opacity);

// Modal message boxes (critical, warning, informational) with the title as headline; the
// parent may be null.
void ShowErrorMessage(void* parent, char const* text, char const* title);
void ShowWarningMessage(void* parent, char const* text, char const* title);
void ShowInfoMessage(void* parent, char const* text, char const* title);

} // namespace Orvex::GUI
