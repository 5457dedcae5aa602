#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CButtonUserControl.h"
#include "widgets/gui/CParamKnobGraphics.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The parameter button: each click steps its parameter to the next of its discrete
/// positions (SetImagesCount on the graphics gives frames and positions), shown as a film
/// strip frame per visual state like the knob.
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamButton(Controls::IParamControl::TParam& param,
                                  Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIImageParamButton() override;

    /// A click on the last position wraps to the first (the default).
    void SetLoop(bool loop) { m_user.SetLoop(loop); }

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_user; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_user; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CParamKnobGraphics& GetButtonGraphics() { return m_graphics; }
    CButtonUserControl& GetUserControl() { return m_user; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CParamKnobGraphics m_graphics;
    CButtonUserControl m_user;
};

} // namespace Orvex::DataModel::GUIWidgets
