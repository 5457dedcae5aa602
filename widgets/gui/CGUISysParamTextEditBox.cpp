#include "widgets/gui/CGUISysParamTextEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::CParamTextControl::TParam& param,
                                                 Controls::EParamBinding binding)
    : TRefHolder(param, binding), CTextEditBoxBase(&held)
{
    // With change on type a partial text such as a lone minus sign would be refused, and the
    // field reverted, at once.
    SetChangeOnType(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

} // namespace Orvex::DataModel::GUIWidgets
