#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/C2DEmptyGraphics.h"
#include "widgets/gui/CButtonUserControl.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The momentary toggle switch without pictures: its parameter sits at the maximum while the
/// area is held and at the minimum after the release.
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamToggleSwitch(Controls::IParamControl::TParam& param,
                                            Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIInvisibleParamToggleSwitch() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_user; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_user; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CToggleSwitchUserControl& GetUserControl() { return m_user; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_drawer{true, true};
    CToggleSwitchUserControl m_user;
};

} // namespace Orvex::DataModel::GUIWidgets
