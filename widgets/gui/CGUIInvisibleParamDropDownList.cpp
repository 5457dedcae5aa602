#include "widgets/gui/CGUIInvisibleParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIInvisibleParamDropDownList::CGUIInvisibleParamDropDownList(Controls::IParamControl::TParam& param)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(nullptr, param), CGUIInvisibleActionButton(&held),
      m_dropDown(&GetUserControl(), &GetUserControl(), &held.GetControl())
{
    held.SetWidget(this);
}

CGUIInvisibleParamDropDownList::~CGUIInvisibleParamDropDownList() = default;

} // namespace Orvex::DataModel::GUIWidgets
