#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CParamKnobGraphics.h"
#include "widgets/gui/CParamKnobKeyboardControl.h"
#include "widgets/gui/CParamKnobMouseControl.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The image knob: a light widget that turns a float parameter by drags, the wheel and keys,
/// and shows one frame of the film strip of its visual state. Two frames (two positions)
/// until SetImagesCount on the graphics gives more.
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamKnob(Controls::IParamControl::TParam& param,
                                Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIImageParamKnob() override;

    /// Drag along x instead of y.
    void SetHorizontal(bool horizontal) { m_mouse.SetHorizontal(horizontal); }
    /// Mouse and keyboard travel for the whole range.
    void SetPixelRange(int pixels);

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_keyboard; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouse; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_mouse; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CParamKnobGraphics m_graphics;
    CParamKnobMouseControl m_mouse;
    CParamKnobKeyboardControl m_keyboard;
};

} // namespace Orvex::DataModel::GUIWidgets
