#pragma once

#include "core/TRefHolder.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "widgets/controls/CStringControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native text field over a string object (element TEXT_EDIT_BOX, the field of the string
/// fine-edit dialog): every keystroke is written to the string, inside one capture per stretch
/// of editing.
///
/// [main-thread] No locks. The string is borrowed: it must outlive the box or be replaced
/// through the string control's Connect first.
class CGUISysStringEditBox : public Core::TRefHolder<Controls::CStringControl, 0>, public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysStringEditBox(Controls::CStringControl::TString& string);
    ~CGUISysStringEditBox() override;

    Controls::CStringControl& GetStringControl() { return held; }
};

} // namespace Orvex::DataModel::GUIWidgets
