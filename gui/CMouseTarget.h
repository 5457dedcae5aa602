#pragma once

#include "gui/IMouseTarget.h"

namespace Orvex::GUI {

/// Passes every mouse event on to the next target; the base of the framework's mouse controls.
class CMouseTarget : public IMouseTarget
{
public:
    /// next: borrowed, may be null (then every event is dropped).
    explicit CMouseTarget(IMouseTarget* next = nullptr) : m_next(next) {}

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

protected:
    IMouseTarget* m_next;
};

} // namespace Orvex::GUI
