#include "widgets/gui/CDropDownListButtonAction.h"

#include "datamodel/CAction.h"
#include "gui/CLightWidget.h"
#include "gui/osx/CPopupMenu.h"

namespace Orvex::DataModel::GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(GUI::CLightWidget* widget, Controls::IParamControl::TParam& param)
    : m_widget(widget), m_control(param), m_textViewer(m_scratch)
{
}

CDropDownListButtonAction::~CDropDownListButtonAction() = default;

Core::C2DPoint CDropDownListButtonAction::GetMenuPosition()
{
    Core::C2DPoint corner(m_widget->GetSize().width, 0);
    GUI::LightWidgetPointToScreen(m_widget, corner);
    return corner;
}

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* host = m_widget != nullptr ? m_widget->GetHostWidget() : nullptr;
    if (host == nullptr)
        return;
    GUI::CPopupMenu menu;
    int const n = m_control.GetTotalPositionsCount();
    if (n <= 0)
        return;
    m_scratch.GetParamInfo().CopyFrom(m_control.GetParam().GetInfo());
    float const m = float(n - 1);
    for (int i = 0; i < n; ++i)
    {
        float const position = i == 0 ? 0.0f : float(i) / m;
        m_scratch.SetValue(m_control.PositionToValue(position));
        auto* item = new Objects::CAction(nullptr, false);
        item->GetActionInfo().SetName(m_textViewer.GetValue());
        menu.AddActionItem(item, true);
    }
    menu.SetItemChecked(int(double(m_control.GetPosition()) * double(m) + 0.5), true);
    m_control.BeginEdit();
    int const chosen = menu.Popup(*host, GetMenuPosition());
    if (chosen != -1)
        // A single position is position 0; k / m would be 0 / 0 there.
        m_control.SetPosition(n == 1 ? 0.0f : float(chosen) / m);
    m_control.EndEdit();
}

} // namespace Orvex::DataModel::GUIWidgets
