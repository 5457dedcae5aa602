#pragma once

#include "widgets/gui/CGUIInvisibleActionButton.h"
#include "widgets/gui/TParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

/// The invisible action button whose action is the menu of a parameter's positions.
class CGUIInvisibleParamDropDownList : public TParamDropDownList<CGUIInvisibleActionButton>
{
public:
    using TParamDropDownList::TParamDropDownList;
};

} // namespace Orvex::DataModel::GUIWidgets
