#pragma once

#include <initializer_list>

#include "core/C2DPoint.h"

namespace Orvex::GUI {
class ILightWidget;
class IWidget;
} // namespace Orvex::GUI

namespace Orvex::DataModel::GUIWidgets {

class IParamFineEditDialog;

/// The opening sequence every opener of a fine-edit dialog follows once it holds a new dialog:
/// hidden, created with the widget's native window as parent (none without a host), its
/// top-left corner moved to the place (widget coordinates) on the screen, raised and shown.
/// [main-thread]
void OpenFineEditDialog(IParamFineEditDialog& dialog, GUI::ILightWidget& widget, Core::C2DPoint const& place);

/// Lays the widgets of a dialog's content out once, in one row from its top-left corner, 2
/// pixels apart and each at its own size; the content widget takes the row's size. The cells
/// live only for this call. [main-thread]
void LayOutFineEditRow(GUI::IWidget& content, std::initializer_list<GUI::IWidget*> widgets);

} // namespace Orvex::DataModel::GUIWidgets
