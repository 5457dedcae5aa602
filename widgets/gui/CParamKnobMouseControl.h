#pragma once

#include <memory>

#include "core/C2DPoint.h"
#include "gui/CMouseTarget.h"
#include "widgets/gui/IParamFineEditDialog.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::Controls {
class IParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

class CPushableWidgetState;

/// The knob's mouse behaviour, reused by the slider and the parameter text control: a left
/// drag moves the position by pixels over the pixel range, absolute from the drag's start and
/// re-based when fine mode (Shift) flips; Option-click and a right click reset to the default;
/// the wheel steps one position per notch (continuous: one pixel's worth); a double click opens
/// the fine-edit dialog. Every handler sets fine mode from Shift first and passes its event on
/// afterwards (a drag as a hover).
///
/// [main-thread] Widget, control and state are borrowed and outlive the control.
class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
    CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget, CPushableWidgetState& state,
                           Controls::IParamControl& control);
    ~CParamKnobMouseControl() override;

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

    /// Mouse travel in pixels for the whole range; 0 turns dragging and continuous wheel
    /// steps off.
    void SetPixelRange(int pixels) { m_pixelRange = float(pixels); }
    float GetPixelRange() const { return m_pixelRange; }
    /// Drag along x (moving right increases) instead of y (moving up increases).
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsDragging() const { return m_dragging; }
    /// The dialog of the last double click, or null.
    IParamFineEditDialog* GetFineEditDialog() const { return m_dialog.get(); }

protected:
    Controls::IParamControl& GetControl() const { return m_control; }

private:
    /// The continuous step factor: 1 / fine ratio in fine mode, else 1.
    float StepFactor() const;

    GUI::CLightWidget& m_widget;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_dragging = false;
    bool m_dragFineMode = false;
    Core::C2DPoint m_startPoint;
    Core::C2DPoint m_lastPoint;
    float m_startPosition = 0.0f;
    float m_pixelRange = 60.0f;
    bool m_horizontal = false;
    std::unique_ptr<IParamFineEditDialog> m_dialog;
};

} // namespace Orvex::DataModel::GUIWidgets
