#pragma once

#include "core/TRefHolder.h"
#include "gui/osx/CTextEditBoxBase.h"
#include "widgets/controls/CParamTextControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native text field over a float parameter's text (element PARAM_TEXT_EDIT_BOX, the field of
/// the parameter fine-edit dialog and of the settings dialog): typing changes nothing until
/// editing ends, when the number that starts the text is limited to the range and written,
/// inside one capture of the parameter.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the box or be replaced
/// through the text control's Connect first.
class CGUISysParamTextEditBox : public Core::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysParamTextEditBox(Controls::CParamTextControl::TParam& param,
                                     Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUISysParamTextEditBox() override;

    /// The text source: value format, template and rebinding.
    Controls::CParamTextControl& GetTextControl() { return held; }
};

} // namespace Orvex::DataModel::GUIWidgets
