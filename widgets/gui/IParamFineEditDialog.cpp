/*
 * Keeps one replaceable maker function for the whole program and uses it to build and open a
 * parameter's fine-edit dialog.
 */
#include "widgets/gui/IParamFineEditDialog.h"

#include "widgets/gui/CGUISysParamFineEditDialog.h"
#include "widgets/gui/FineEditDialogs.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

IParamFineEditDialog* MakeNativeDialog(Controls::IParamControl& control)
{
    return new CGUISysParamFineEditDialog(control);
}

// The static is set up on first use, so the maker can be replaced even during another file's
// static initialization.
TParamFineEditDialogMaker& Maker()
{
    static TParamFineEditDialogMaker maker = &MakeNativeDialog;
    return maker;
}

} // namespace

TParamFineEditDialogMaker SetParamFineEditDialogMaker(TParamFineEditDialogMaker maker)
{
    TParamFineEditDialogMaker previous = Maker();
    Maker() = maker != nullptr ? maker : &MakeNativeDialog;
    return previous;
}

void OpenParamFineEditDialog(std::unique_ptr<IParamFineEditDialog>& dialog, Controls::IParamControl& control,
                             GUI::ILightWidget& widget, Core::C2DPoint const& pointInWidget)
{
    // Deletes the old dialog before the maker runs; the next reset alone would build the new one
    // while the old still existed.
    dialog.reset();
    dialog.reset(Maker()(control));
    if (dialog)
        OpenFineEditDialog(*dialog, widget, pointInWidget);
}

} // namespace Orvex::DataModel::GUIWidgets
