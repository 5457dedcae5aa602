#pragma once

#include <memory>

#include "core/C2DPoint.h"
#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"
#include "widgets/gui/IParamFineEditDialog.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::Controls {
class IParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

/// The mouse of the scratch pad and the joystick, a relative controller of up to three
/// parameters: a left drag moves x with the horizontal and y with the vertical mouse movement
/// (up raises y), each by pixels / pixel range in position, Shift slowing it by the fine ratio
/// from where the parameters are; the wheel steps z; Option-click and a right click reset
/// all three; a double click opens the value-entry dialog of z. The pushed flag is never set.
/// Every event is passed on afterwards, a drag as a hover.
///
/// [main-thread] Widget and controls are borrowed and outlive this control.
class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget, Controls::IParamControl* x,
                            Controls::IParamControl* y, Controls::IParamControl* z);
    ~CScratchPadMouseControl() override;

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    /// Works on z whether or not z is enabled.
    void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

    /// Mouse pixels for a change of 1.0 in position (40 each at first); 0 freezes the axis, a
    /// negative range inverts it.
    void SetXPixelRange(float pixels) { m_xRange = pixels; }
    void SetYPixelRange(float pixels) { m_yRange = pixels; }
    void SetZPixelRange(float pixels) { m_zRange = pixels; }
    float GetXPixelRange() const { return m_xRange; }
    float GetYPixelRange() const { return m_yRange; }
    float GetZPixelRange() const { return m_zRange; }
    /// Whether the double click opens the dialog of z.
    void SetZEnabled(bool enabled) { m_zEnabled = enabled; }
    bool IsDragging() const { return m_dragging; }
    /// The dialog of the last double click, or null.
    IParamFineEditDialog* GetFineEditDialog() const { return m_dialog.get(); }

private:
    GUI::CLightWidget& m_widget;
    Controls::IParamControl* m_x;
    Controls::IParamControl* m_y;
    Controls::IParamControl* m_z;
    bool m_dragging = false;
    bool m_lastFineMode = false;
    Core::C2DPoint m_start;
    Core::C2DPoint m_last;
    float m_xStart = 0.0f;
    float m_yStart = 0.0f;
    float m_xRange = 40.0f;
    float m_yRange = 40.0f;
    float m_zRange = 40.0f;
    bool m_zEnabled = true;
    std::unique_ptr<IParamFineEditDialog> m_dialog;
};

/// The scratch pad's and the joystick's keys: "+" and "-" step z (raising and lowering the
/// value, also on a reversed display), the arrows step x and y, the page keys step y by the
/// large factor, "d" resets all three without a gesture, "e" opens z's dialog at the widget's
/// centre. A held key makes one gesture from its first key-down to its key-up.
///
/// [main-thread] Widget and controls are borrowed and outlive this control.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget, Controls::IParamControl* x,
                               Controls::IParamControl* y, Controls::IParamControl* z);
    ~CScratchPadKeyboardControl() override;

    /// The pad takes keys; those it does not use (see AcceptsKeyEvent) are only passed on.
    bool AcceptsKey() override { return true; }
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    /// The characters "+", "-", "d", "D", "e", "E" and the arrows and page keys (7 to 12).
    static bool AcceptsKeyEvent(GUI::IKeyEvent const& event);

    void SetXPixelRange(float pixels) { m_xRange = pixels; }
    void SetYPixelRange(float pixels) { m_yRange = pixels; }
    void SetZPixelRange(float pixels) { m_zRange = pixels; }
    float GetXPixelRange() const { return m_xRange; }
    float GetYPixelRange() const { return m_yRange; }
    float GetZPixelRange() const { return m_zRange; }
    void SetZEnabled(bool enabled) { m_zEnabled = enabled; }
    IParamFineEditDialog* GetFineEditDialog() const { return m_dialog.get(); }

private:
    GUI::CLightWidget& m_widget;
    Controls::IParamControl* m_x;
    Controls::IParamControl* m_y;
    Controls::IParamControl* m_z;
    float m_xRange = 40.0f;
    float m_yRange = 40.0f;
    float m_zRange = 40.0f;
    bool m_zEnabled = true;
    std::unique_ptr<IParamFineEditDialog> m_dialog;
};

} // namespace Orvex::DataModel::GUIWidgets
