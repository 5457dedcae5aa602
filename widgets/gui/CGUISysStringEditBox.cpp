/*
 * Passes the string control held by the first base to the native field as its text source, then
 * turns on writing while typing.
 */
#include "widgets/gui/CGUISysStringEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Controls::CStringControl::TString& string)
    : TRefHolder(string), CTextEditBoxBase(&held)
{
    SetChangeOnType(true);
}

CGUISysStringEditBox::~CGUISysStringEditBox() = default;

} // namespace Orvex::DataModel::GUIWidgets
