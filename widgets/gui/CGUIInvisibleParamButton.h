#pragma once

#include "gui/CLightWidget.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/gui/C2DEmptyGraphics.h"
#include "widgets/gui/CButtonUserControl.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The parameter button without pictures: each click over it steps its parameter to the next of
/// its discrete positions (wrapping from the last to the first when looping).
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIInvisibleParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamButton(Controls::IParamControl::TParam& param,
                                      Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIInvisibleParamButton() override;

    /// A click on the last position wraps to the first (the default).
    void SetLoop(bool loop) { m_user.SetLoop(loop); }

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_user; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_user; }

    Controls::CParamControl& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CButtonUserControl& GetUserControl() { return m_user; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_drawer{true, true};
    CButtonUserControl m_user;
};

} // namespace Orvex::DataModel::GUIWidgets
