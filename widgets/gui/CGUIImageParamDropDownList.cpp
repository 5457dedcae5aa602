/*
 * Joins an image button to a menu action living in the same object: button and drop-down take
 * pointers into held, which learns its widget last.
 */
#include "widgets/gui/CGUIImageParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Controls::IParamControl::TParam& param)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(nullptr, param), CGUIImageActionButton(&held),
      m_dropDown(&GetUserControl(), &GetUserControl(), &held.GetControl())
{
    held.SetWidget(this);
}

CGUIImageParamDropDownList::~CGUIImageParamDropDownList() = default;

} // namespace Orvex::DataModel::GUIWidgets
