#pragma once

#include "gui/IWidget.h"

namespace Orvex::GUI {

/// A push button: a widget that can be its window's default button (the one Return presses) and
/// can be clicked from code.
class IButton : public virtual IWidget
{
public:
    /// On: the button becomes its window's default button; off: the window's default button is
    /// cleared only when it is this one. Nothing while the button has no window.
    virtual void SetDefault(bool on) = 0;
    /// Clicks the button as the user would: its action runs once.
    virtual void PerformClick() = 0;
};

} // namespace Orvex::GUI
