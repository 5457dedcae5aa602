#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CImageJoystickGraphics.h"
#include "widgets/gui/CPushableWidgetState.h"
#include "widgets/gui/CScratchPadMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The joystick: a thumb over an x/y area that the user drags (relative, never jumping to
/// the mouse) pixel for pixel, the drag's pixel ranges always being the thumb's travel; z on
/// the wheel and the "+" and "-" keys, as on the scratch pad.
///
/// [main-thread] The parameters are borrowed (see CParamControl).
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    CGUIImageParamJoystick(Controls::IParamControl::TParam& x, Controls::IParamControl::TParam& y,
                           Controls::IParamControl::TParam& z);
    ~CGUIImageParamJoystick() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_keyboard; }

    void SetZEnabled(bool enabled);
    /// The x and y pixel ranges of both controls become the drawer's size less twice the
    /// margins; z keeps its range.
    void UpdatePixelRanges();

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CImageJoystickGraphics& GetJoystickGraphics() { return m_drawer; }
    CScratchPadMouseControl& GetMouseControl() { return m_mouse; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    CPushableWidgetState m_state;
    CImageJoystickGraphics m_drawer;
    CScratchPadMouseControl m_mouse;
    CScratchPadKeyboardControl m_keyboard;
    Core::TCommand<CGUIImageParamJoystick> m_rangesCommand{this, &CGUIImageParamJoystick::UpdatePixelRanges};
};

} // namespace Orvex::DataModel::GUIWidgets
