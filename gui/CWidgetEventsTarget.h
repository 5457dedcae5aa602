#pragma once

#include "gui/IWidgetEventsTarget.h"

namespace Orvex::GUI {

/// The base of classes that handle their own widget events: every event goes on to the
/// widget's default handler unless a derived class overrides it (and calls the base for the
/// default).
class CWidgetEventsTarget : public IWidgetEventsTarget
{
public:
    /// defaultHandler: the widget's native events handler, borrowed; without one the events are
    /// dropped and creation goes ahead.
    explicit CWidgetEventsTarget(IWidgetEventsTarget* defaultHandler) : m_defaultHandler(defaultHandler) {}

    void OnSize(ISizeEvent const& event) override;
    void OnMove(IPositionEvent const& event) override;
    void OnEnable(IEnableEvent const& event) override;
    void OnShow(IEvent const& event) override;
    bool OnCreate(IWindowCreateEvent const& event) override;
    void OnDestroy(IEvent const& event) override;
    void OnMovedToWindow(IEvent const& event) override;

private:
    IWidgetEventsTarget* m_defaultHandler;
};

} // namespace Orvex::GUI
