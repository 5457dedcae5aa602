#pragma once

#include "gui/IObject.h"
#include "gui/ISystemObject.h"

namespace Orvex::GUI {

class CDefaultButtonManager;
class IWidget;

/// A window of the toolkit: a GUI object over one native window, with a title, a content widget
/// and a default button. Positions are top-left screen coordinates; sizes are the outer frame,
/// title bar included.
class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    /// The native window, or null while none exists.
    virtual void* GetNativeHandle() = 0;
    /// Raises the window above all others, key and in front.
    virtual void Show() = 0;
    /// UTF-8; null is the empty title.
    virtual void SetTitle(char const* title) = 0;
    /// The native window's title once one exists, else the title set last; never null, valid
    /// until the next title call.
    virtual char const* GetTitle() = 0;
    /// The widget of the native window's content view; null without a native window.
    virtual IWidget* GetContentWidget() = 0;
    /// Shows the widget (not null) as the window's content and follows its size; owned: deleted
    /// with the window or when replaced. A borrowed widget must outlive the window (or be
    /// replaced first): the window disconnects from it when it goes.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    /// Escape closes the window.
    virtual void SetCloseOnEscape(bool close) = 0;
    virtual ISystemObject& GetSystemObject() = 0;
};

} // namespace Orvex::GUI
