#pragma once

#include "gui/IChildCreate.h"
#include "gui/IWindow.h"

namespace Orvex::GUI {

/// A window that can be created as a child of a light widget, widget or window, or of a native
/// window.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
public:
    /// nativeParent: a native window, or null for a top-level window. False when no native
    /// window was made.
    virtual bool CreateWithNativeParent(void* nativeParent) = 0;
};

} // namespace Orvex::GUI
