/*
 * Defines the interface through which mouse input reaches its receiver, one pure virtual method
 * per kind of event. Events are passed by reference, so forward declarations are enough here, and
 * an implementation includes the full event header only when it reads one.
 */
#pragma once

namespace Orvex::GUI {

class IEvent;
class IMouseEvent;
class IMouseWheelEvent;

/// The receiver of a widget's mouse events.
class IMouseTarget
{
public:
    virtual void OnLeftButtonDown(IMouseEvent const& event) = 0;
    virtual void OnLeftButtonUp(IMouseEvent const& event) = 0;
    // Follows the OnLeftButtonUp of the same click, so a target that acts on both acts twice.
    virtual void OnLeftClick(IMouseEvent const& event) = 0;
    virtual void OnLeftDoubleClick(IMouseEvent const& event) = 0;
    virtual void OnRightButtonDown(IMouseEvent const& event) = 0;
    virtual void OnRightButtonUp(IMouseEvent const& event) = 0;
    virtual void OnRightClick(IMouseEvent const& event) = 0;
    virtual void OnRightDoubleClick(IMouseEvent const& event) = 0;
    virtual void OnMouseEnter(IMouseEvent const& event) = 0;
    virtual void OnMouseHover(IMouseEvent const& event) = 0;
    virtual void OnMouseMove(IMouseEvent const& event) = 0;
    /// A mouse exit carries no mouse event.
    virtual void OnMouseLeave(IEvent const& event) = 0;
    virtual void OnMouseDrag(IMouseEvent const& event) = 0;
    virtual void OnMouseWheel(IMouseWheelEvent const& event) = 0;
    virtual ~IMouseTarget() = default;
};

} // namespace Orvex::GUI
