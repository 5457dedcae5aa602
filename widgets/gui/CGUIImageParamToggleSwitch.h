#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/CButtonUserControl.h"
#include "widgets/gui/CPushableImageWidgetGraphics.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The momentary toggle switch: its parameter is at the maximum while the switch is held and
/// at the minimum after the release; one picture per visual state, so it looks pushed exactly
/// while held.
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamToggleSwitch(Controls::IParamControl::TParam& param,
                                        Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIImageParamToggleSwitch() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_user; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_user; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CPushableImageWidgetGraphics& GetSwitchGraphics() { return m_graphics; }
    CToggleSwitchUserControl& GetUserControl() { return m_user; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CPushableImageWidgetGraphics m_graphics;
    CToggleSwitchUserControl m_user;
};

} // namespace Orvex::DataModel::GUIWidgets
