#pragma once

#include "gui/CLightWidget.h"
#include "widgets/gui/C2DEmptyGraphics.h"
#include "widgets/gui/CActionBinding.h"
#include "widgets/gui/CActionButtonUserControl.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The action button without pictures: an area over what others draw that runs its action
/// on a click or Return, enabled exactly when the action is.
///
/// [main-thread] The action is borrowed, as every action the holder is bound to later.
class CGUIInvisibleActionButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleActionButton(Objects::IConstAction* action);
    ~CGUIInvisibleActionButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_control; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_control; }

    CActionButtonUserControl::THolder& GetActionHolder() { return m_holder; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CActionButtonUserControl& GetUserControl() { return m_control; }

private:
    CActionButtonUserControl::THolder m_holder;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_drawer{true, true};
    CActionButtonUserControl m_control;
    CActionBinding m_binding;
};

} // namespace Orvex::DataModel::GUIWidgets
