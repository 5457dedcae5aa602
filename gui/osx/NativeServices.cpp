/*
 * Implements the toolkit's platform-neutral services for AppKit by turning untyped handles into
 * native objects and calling the matching helpers. Where a framework widget or window stands
 * behind a handle, reparenting and opacity go through that object, so that its own state stays in
 * step with the native one.
 */
#include "gui/NativeServices.h"

#include "gui/IWindow.h"
#include "gui/osx/CWidgetBase.h"
#include "gui/osx/CWindowBase.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"

namespace Orvex::GUI {

namespace {

// A bare cast that checks no class; the view and window helpers of OSXGUIUtils do that themselves.
id Native(void* handle) { return static_cast<id>(handle); }

} // namespace

Graphics::CColor GetSystemColor(int index) { return GetSystemColorRGB(index); }

void* CreateNativeCursor(int cursorId) { return RetainSystemCursor(cursorId); }

// Gives null for every name, so callers need a fallback cursor.
void* CreateNativeImageCursor(char const*) { return nullptr; }

void SetCurrentNativeCursor(void* cursor) { MakeCursorCurrent(Native(cursor)); }

void* GetCurrentNativeCursor() { return GetCurrentCursor(); }

void ShowErrorMessage(void* parent, char const* text, char const* title) { ShowCriticalAlert(parent, text, title); }

void ShowWarningMessage(void* parent, char const* text, char const* title) { ShowWarningAlert(parent, text, title); }

void ShowInfoMessage(void* parent, char const* text, char const* title) { ShowInformationalAlert(parent, text, title); }

void* ScreenToNativeView(void* nativeView, Core::C2DPoint& p) { return ScreenPointToView(Native(nativeView), p); }

void SetNativeParent(void* nativeChild, void* nativeParent)
{
    CWidgetBase* child = GetWidgetBase(Native(nativeChild));
    CWidgetBase* parent = GetWidgetBase(Native(nativeParent));
    // Both ends need a widget for the framework's reparenting. If either is a plain view, only the
    // native hierarchy changes.
    if (child != nullptr && parent != nullptr)
        child->SetParent(*parent);
    else
        SetViewParent(Native(nativeChild), Native(nativeParent));
}

bool IsNativeWindowOpaque(void* nativeWindow)
{
    if (IWindow* window = GetWindowFromNative(nativeWindow))
        return !window->IsTransparent();
    return IsWindowOpaque(Native(nativeWindow));
}

void SetNativeWindowOpacity(void* nativeWindow, float opacity)
{
    if (IWindow* window = GetWindowFromNative(nativeWindow))
        window->SetOpacity(opacity);
    else
        SetWindowAlpha(Native(nativeWindow), opacity);
}

} // namespace Orvex::GUI
