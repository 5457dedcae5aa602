#pragma once

#include "gui/IWidgetEventsTarget.h"

namespace Orvex::GUI {

class IWindowProc;

/// The default events target of a native widget: lets creation go ahead, gives moving to a
/// window back to the native default handling and ignores the rest.
class CNativeWidgetEventsHandler : public IWidgetEventsTarget
{
public:
    /// windowProc: the owner's, borrowed.
    explicit CNativeWidgetEventsHandler(IWindowProc* windowProc) : m_windowProc(windowProc) {}

    void OnSize(ISizeEvent const& event) override;
    void OnMove(IPositionEvent const& event) override;
    void OnEnable(IEnableEvent const& event) override;
    void OnShow(IEvent const& event) override;
    /// True.
    bool OnCreate(IWindowCreateEvent const& event) override;
    void OnDestroy(IEvent const& event) override;
    void OnMovedToWindow(IEvent const& event) override;
    /// Hands the event's native part to the window procedure.
    virtual void PassToDefault(IEvent const& event);

private:
    IWindowProc* m_windowProc;
};

} // namespace Orvex::GUI
