#pragma once

#include "gui/CLightWidget.h"
#include "widgets/gui/CActionBinding.h"
#include "widgets/gui/CActionButtonUserControl.h"
#include "widgets/gui/CPushableImageWidgetGraphics.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The push button that runs an action of the skin model: one image per pushable state, a
/// click or Return runs the action, and the button is enabled exactly when its action is,
/// also after the holder is bound to another action.
///
/// [main-thread] The action is borrowed, as every action the holder is bound to later.
class CGUIImageActionButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageActionButton(Objects::IConstAction* action);
    ~CGUIImageActionButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_control; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_control; }

    /// Bind the button to another action through it (Connect).
    CActionButtonUserControl::THolder& GetActionHolder() { return m_holder; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    CPushableImageWidgetGraphics& GetButtonGraphics() { return m_drawer; }
    CActionButtonUserControl& GetUserControl() { return m_control; }

private:
    CActionButtonUserControl::THolder m_holder;
    CPushableWidgetState m_state;
    CPushableImageWidgetGraphics m_drawer;
    CActionButtonUserControl m_control;
    CActionBinding m_binding;
};

} // namespace Orvex::DataModel::GUIWidgets
