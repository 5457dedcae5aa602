#pragma once

#include "core/TRefHolder.h"
#include "widgets/gui/CGUIImageActionButton.h"
#include "widgets/gui/CDropDownListButtonAction.h"
#include "widgets/gui/CSkinParamDropDownUserControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The image action button whose action is the menu of a parameter's positions; a right
/// click or "d" resets the parameter. Events go to the reset control, then to the button's
/// own control.
///
/// [main-thread] The parameter is borrowed (see CParamControl).
class CGUIImageParamDropDownList : private Core::TRefHolder<CDropDownListButtonAction, 0>, public CGUIImageActionButton
{
public:
    explicit CGUIImageParamDropDownList(Controls::IParamControl::TParam& param);
    ~CGUIImageParamDropDownList() override;

    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_dropDown; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_dropDown; }

    CDropDownListButtonAction& GetDropDownAction() { return held; }
    Controls::CParamControl& GetControl() { return held.GetControl(); }

private:
    CSkinParamDropDownUserControl m_dropDown;
};

} // namespace Orvex::DataModel::GUIWidgets
