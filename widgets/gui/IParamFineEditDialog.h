#pragma once

#include <memory>

#include "core/C2DPoint.h"

namespace Orvex::GUI {
class ILightWidget;
}

namespace Orvex::DataModel::Controls {
class IParamControl;
}

namespace Orvex::DataModel::GUIWidgets {

/// The window operations that the knob's controls use on the fine-edit dialog they open: a
/// small panel in which the user types the parameter's value.
///
/// [main-thread]
class IParamFineEditDialog
{
public:
    virtual void SetVisible(bool visible) = 0;
    /// Creates the native panel above the parent window (null: no parent).
    virtual bool CreateWithNativeParent(void* parentWindow) = 0;
    /// The panel's top-left corner, in screen coordinates.
    virtual void SetPosition(Core::C2DPoint const& screenPoint) = 0;
    virtual void BringToFront() = 0;
    virtual ~IParamFineEditDialog() = default;
};

/// Builds the dialog for a control (the caller owns it), or null.
using TParamFineEditDialogMaker = IParamFineEditDialog* (*)(Controls::IParamControl& control);

/// Replaces the maker every opener uses and returns the previous one (null brings back the
/// default, which builds a CGUISysParamFineEditDialog).
TParamFineEditDialogMaker SetParamFineEditDialogMaker(TParamFineEditDialogMaker maker);

/// The opening sequence: deletes the dialog of an earlier opening, builds a new one for the
/// control, hides it, creates its panel with the widget's native window as parent, moves it to
/// the point of the widget converted to screen coordinates, brings it to front and shows it.
/// dialog holds the opener's one dialog (null when the maker gave none).
void OpenParamFineEditDialog(std::unique_ptr<IParamFineEditDialog>& dialog, Controls::IParamControl& control,
                             GUI::ILightWidget& widget, Core::C2DPoint const& pointInWidget);

} // namespace Orvex::DataModel::GUIWidgets
