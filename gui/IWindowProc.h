#pragma once

#include "gui/IEvent.h"

namespace Orvex::GUI {

/// The native default handling of events: runs the Cocoa implementation of the call.
class IWindowProc
{
public:
    virtual void WindowProc(INativeEvent& event) = 0;
    virtual ~IWindowProc() = default;
};

/// Hands the native part of the event to the window procedure, when both are there.
inline void PassToWindowProc(IWindowProc* windowProc, IEvent const& event)
{
    INativeEvent* native = event.GetNativeEvent();
    if (windowProc != nullptr && native != nullptr)
        windowProc->WindowProc(*native);
}

} // namespace Orvex::GUI
