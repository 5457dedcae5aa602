#include "widgets/gui/IParamFineEditDialog.h"

#include "gui/CLightWidget.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

IParamFineEditDialog* MakeNoDialog(Controls::IParamControl&) { return nullptr; }

TParamFineEditDialogMaker& Maker()
{
    static TParamFineEditDialogMaker maker = &MakeNoDialog;
    return maker;
}

} // namespace

TParamFineEditDialogMaker SetParamFineEditDialogMaker(TParamFineEditDialogMaker maker)
{
    TParamFineEditDialogMaker previous = Maker();
    Maker() = maker != nullptr ? maker : &MakeNoDialog;
    return previous;
}

void OpenParamFineEditDialog(std::unique_ptr<IParamFineEditDialog>& dialog, Controls::IParamControl& control,
                             GUI::ILightWidget& widget, Core::C2DPoint const& pointInWidget)
{
    dialog.reset();
    void* parent = widget.GetNativeWindow();
    dialog.reset(Maker()(control));
    if (!dialog)
        return;
    dialog->SetVisible(false);
    dialog->CreateWithNativeParent(parent);
    Core::C2DPoint screen = pointInWidget;
    GUI::LightWidgetPointToScreen(&widget, screen);
    dialog->SetPosition(screen);
    dialog->BringToFront();
    dialog->SetVisible(true);
}

} // namespace Orvex::DataModel::GUIWidgets
