/*
 * Holds two helpers for fine-edit dialogs: one brings a new dialog up at a point of a widget, the
 * other arranges the content's widgets in a row.
 */
#include "widgets/gui/FineEditDialogs.h"

#include "gui/CLightWidget.h"
#include "gui/IWidget.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CWidgetLayoutCell.h"
#include "widgets/gui/IParamFineEditDialog.h"

namespace Orvex::DataModel::GUIWidgets {

void OpenFineEditDialog(IParamFineEditDialog& dialog, GUI::ILightWidget& widget, Core::C2DPoint const& place)
{
    void* parent = widget.GetNativeWindow();
    // The dialog stays hidden until it has its place, so it does not show up elsewhere first.
    dialog.SetVisible(false);
    dialog.CreateWithNativeParent(parent);
    // The conversion writes into its argument, so it works on a copy of place.
    Core::C2DPoint screen = place;
    GUI::LightWidgetPointToScreen(&widget, screen);
    dialog.SetPosition(screen);
    dialog.BringToFront();
    dialog.SetVisible(true);
}

void LayOutFineEditRow(GUI::IWidget& content, std::initializer_list<GUI::IWidget*> widgets)
{
    GUI::CWidgetLayoutCell row(&content, 0, 0, 2, Layout::eLayoutTypeHorizontal);
    row.SetAutoWidth(true);
    row.SetAutoHeight(true);
    for (GUI::IWidget* widget : widgets)
    {
        auto* cell = new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eLayoutTypeVertical);
        cell->UpdateSize();
        row.AddCell(cell, Layout::CLayoutOptions(), true);
    }
    // Placing waits until the row holds every cell. The row ends with this call, so widgets
    // resized later are not moved by it.
    row.LayoutAt(Core::C2DPoint(0, 0));
}

} // namespace Orvex::DataModel::GUIWidgets
