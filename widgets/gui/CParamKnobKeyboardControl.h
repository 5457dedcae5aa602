#pragma once

#include <memory>

#include "gui/CKeyboardTarget.h"
#include "widgets/gui/IParamFineEditDialog.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::Controls {
class IParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

/// The knob's keys, reused by the slider and the parameter text control: arrows step one
/// position (continuous: one pixel of the pixel range) along the display, page keys five
/// steps, '+' and '-' raise and lower the value even on a reversed control, 'd' resets to the
/// default, 'e' opens the fine-edit dialog. A key's edit gesture lasts until its release.
///
/// [main-thread] Widget and control are borrowed and outlive the control.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget, Controls::IParamControl& control);
    ~CParamKnobKeyboardControl() override;

    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    /// The knob takes keys: those it does not use (see AcceptsKeyEvent) are only passed on.
    bool AcceptsKey() override { return true; }
    void OnFocusLost(GUI::IEvent const& event) override;

    /// Shift (key code 5), the arrows and page keys (7 to 12) and the characters '+', '-',
    /// 'd', 'D', 'e', 'E'.
    static bool AcceptsKeyEvent(GUI::IKeyEvent const& event);

    /// One pixel of this travel is the continuous step; 0 turns continuous steps off.
    void SetPixelRange(int pixels) { m_pixelRange = float(pixels); }
    float GetPixelRange() const { return m_pixelRange; }
    /// The dialog of the last "e", or null.
    IParamFineEditDialog* GetFineEditDialog() const { return m_dialog.get(); }

private:
    float GetStep() const;
    void Step(float steps);

    Controls::IParamControl& m_control;
    float m_pixelRange = 60.0f;
    std::unique_ptr<IParamFineEditDialog> m_dialog;
    GUI::CLightWidget& m_widget;
};

} // namespace Orvex::DataModel::GUIWidgets
