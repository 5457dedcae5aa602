#pragma once

#include "gui/IMouseTarget.h"

namespace Orvex::GUI {

class IWindowProc;

/// The default mouse target of a native widget or window: gives the button, move, drag and
/// wheel events back to the native default handling, so the Cocoa class behaves as its own.
/// Enter, hover and leave are dropped, and so are clicks and double clicks: the button-up
/// before them has already been passed, and a Cocoa control must see one mouseUp: per click.
/// The native widget gives it every press, also the second one of a double click.
class CNativeMouseTarget : public IMouseTarget
{
public:
    /// windowProc: the owner's, borrowed.
    explicit CNativeMouseTarget(IWindowProc* windowProc) : m_windowProc(windowProc) {}

    void OnLeftButtonDown(IMouseEvent const& event) override;
    void OnLeftButtonUp(IMouseEvent const& event) override;
    void OnLeftClick(IMouseEvent const& event) override;
    void OnLeftDoubleClick(IMouseEvent const& event) override;
    void OnRightButtonDown(IMouseEvent const& event) override;
    void OnRightButtonUp(IMouseEvent const& event) override;
    void OnRightClick(IMouseEvent const& event) override;
    void OnRightDoubleClick(IMouseEvent const& event) override;
    void OnMouseEnter(IMouseEvent const& event) override;
    void OnMouseHover(IMouseEvent const& event) override;
    void OnMouseMove(IMouseEvent const& event) override;
    void OnMouseLeave(IEvent const& event) override;
    void OnMouseDrag(IMouseEvent const& event) override;
    void OnMouseWheel(IMouseWheelEvent const& event) override;

private:
    IWindowProc* m_windowProc;
};

} // namespace Orvex::GUI
