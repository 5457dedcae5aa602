#include "gui/NativeServices.h"

#include "gui/osx/OSXGUIUtils.h"

namespace Orvex::GUI {

namespace {

id Native(void* handle) { return static_cast<id>(handle); }

} // namespace

// Views and windows of framework widgets and windows are handled here like foreign ones until
// those classes exist.

void* ScreenToNativeView(void* nativeView, Core::C2DPoint& p) { return ScreenPointToView(Native(nativeView), p); }

void SetNativeParent(void* nativeChild, void* nativeParent)
{
    SetViewParent(Native(nativeChild), Native(nativeParent));
}

bool IsNativeWindowOpaque(void* nativeWindow) { return IsWindowOpaque(Native(nativeWindow)); }

void SetNativeWindowOpacity(void* nativeWindow, float opacity) { SetWindowAlpha(Native(nativeWindow), opacity); }

} // namespace Orvex::GUI
