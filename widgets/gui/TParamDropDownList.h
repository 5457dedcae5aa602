#pragma once

#include "core/TRefHolder.h"
#include "widgets/gui/CDropDownListButtonAction.h"
#include "widgets/gui/CSkinParamDropDownUserControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// An action button (TButton: image or invisible) whose action is the menu of a parameter's
/// positions; a right click or "d" resets the parameter. Events go to the reset control, then
/// to the button's own control.
///
/// [main-thread] The parameter is borrowed (see CParamControl).
template <class TButton>
class TParamDropDownList : private Core::TRefHolder<CDropDownListButtonAction, 0>, public TButton
{
public:
    explicit TParamDropDownList(Controls::IParamControl::TParam& param,
                                Controls::EParamBinding binding = Controls::EParamBinding::kListening)
        : Core::TRefHolder<CDropDownListButtonAction, 0>(nullptr, param, binding), TButton(&held),
          m_dropDown(&this->GetUserControl(), &this->GetUserControl(), &held.GetControl())
    {
        held.SetWidget(this);
    }

    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_dropDown; }
    GUI::IKeyboardTarget* GetDefaultKeyboardTarget() override { return &m_dropDown; }

    CDropDownListButtonAction& GetDropDownAction() { return held; }
    Controls::CParamControl& GetControl() { return held.GetControl(); }

private:
    CSkinParamDropDownUserControl m_dropDown;
};

} // namespace Orvex::DataModel::GUIWidgets
