#pragma once

#include "gui/IWidgetBaseEventsTarget.h"

namespace Orvex::GUI {

class IWindowCreateEvent;

/// The receiver of the life-cycle events of a native widget.
class IWidgetEventsTarget : public IWidgetBaseEventsTarget
{
public:
    /// False vetoes the creation.
    virtual bool OnCreate(IWindowCreateEvent const& event) = 0;
    virtual void OnDestroy(IEvent const& event) = 0;
    virtual void OnMovedToWindow(IEvent const& event) = 0;
};

} // namespace Orvex::GUI
