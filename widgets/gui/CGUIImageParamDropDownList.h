#pragma once

#include "widgets/gui/CGUIImageActionButton.h"
#include "widgets/gui/TParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

/// The image action button whose action is the menu of a parameter's positions.
class CGUIImageParamDropDownList : public TParamDropDownList<CGUIImageActionButton>
{
public:
    using TParamDropDownList::TParamDropDownList;
};

} // namespace Orvex::DataModel::GUIWidgets
