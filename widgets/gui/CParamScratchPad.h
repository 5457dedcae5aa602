#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/C2DEmptyGraphics.h"
#include "widgets/gui/CScratchPadMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The scratch pad: an invisible relative controller of up to three parameters, x and y
/// dragged, z on the wheel and the "+" and "-" keys (see CScratchPadMouseControl).
///
/// [main-thread] The parameters are borrowed (see CParamControl).
class CParamScratchPad : public GUI::CLightWidget
{
public:
    CParamScratchPad(Controls::IParamControl::TParam& x, Controls::IParamControl::TParam& y,
                     Controls::IParamControl::TParam& z);
    ~CParamScratchPad() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_keyboard; }

    /// Mouse (and key) pixels for a change of 1.0 in position, in both controls.
    void SetXPixelRange(int pixels);
    void SetYPixelRange(int pixels);
    void SetZPixelRange(int pixels);
    /// The mouse control's range rounded to an int, saturated at the int's ends (INT_MAX is
    /// kept as 2^31 in the float).
    int GetXPixelRange() const { return RoundRange(m_mouse.GetXPixelRange()); }
    int GetYPixelRange() const { return RoundRange(m_mouse.GetYPixelRange()); }
    int GetZPixelRange() const { return RoundRange(m_mouse.GetZPixelRange()); }
    /// Whether the double click and "e" open the dialog of z.
    void SetZEnabled(bool enabled);

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }
    CScratchPadMouseControl& GetMouseControl() { return m_mouse; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    static int RoundRange(float pixels);

    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    Graphics::C2DEmptyGraphics m_drawer{true, true};
    CScratchPadMouseControl m_mouse;
    CScratchPadKeyboardControl m_keyboard;
};

} // namespace Orvex::DataModel::GUIWidgets
