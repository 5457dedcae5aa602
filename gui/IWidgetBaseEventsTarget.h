#pragma once

namespace Orvex::GUI {

class IEnableEvent;
class IEvent;
class IPositionEvent;
class ISizeEvent;

/// The receiver of the state events of a widget.
class IWidgetBaseEventsTarget
{
public:
    virtual void OnSize(ISizeEvent const& event) = 0;
    virtual void OnMove(IPositionEvent const& event) = 0;
    virtual void OnEnable(IEnableEvent const& event) = 0;
    virtual void OnShow(IEvent const& event) = 0;
    virtual ~IWidgetBaseEventsTarget() = default;
};

} // namespace Orvex::GUI
