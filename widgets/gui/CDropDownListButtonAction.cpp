/*
 * Offers a parameter's discrete positions in a popup menu and writes the chosen one back. Execute
 * names each item by putting its value into a scratch parameter that the text viewer reads, checks
 * the item nearest the current position, and sets the choice inside an edit gesture. Long lists
 * are thinned to kMaxMenuItems evenly spread positions.
 */
#include "widgets/gui/CDropDownListButtonAction.h"

#include <algorithm>
#include <cstdint>

#include "datamodel/CAction.h"
#include "gui/CLightWidget.h"
#include "gui/osx/CPopupMenu.h"

namespace Orvex::DataModel::GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(GUI::CLightWidget* widget, Controls::IParamControl::TParam& param,
                                                     Controls::EParamBinding binding)
    : m_widget(widget), m_control(param, binding), m_textViewer(m_scratch)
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
    // With the parameter's info copied, names can be formatted without touching the parameter
    // itself.
    m_scratch.GetParamInfo().CopyFrom(m_control.GetParam().GetInfo());
    float const m = float(n - 1);
    // Item j shows position index j * (n - 1) / (items - 1), rounded; every index when they
    // are all shown.
    int const items = std::min(n, kMaxMenuItems);
    // If 101 positions were shown in 11 items, item 3 would give (300 + 5) / 10 = 30, and the end
    // items 0 and 100. The 64-bit product cannot overflow.
    auto const indexOf = [n, items](int item) {
        return items == n ? item : int((std::int64_t(item) * (n - 1) + (items - 1) / 2) / (items - 1));
    };
    for (int i = 0; i < items; ++i)
    {
        int const index = indexOf(i);
        float const position = index == 0 ? 0.0f : float(index) / m;
        m_scratch.SetValue(m_control.PositionToValue(position));
        auto* item = new Objects::CAction(nullptr, false);
        item->GetActionInfo().SetName(m_textViewer.GetValue());
        menu.AddActionItem(item, true);
    }
    int const current = int(double(m_control.GetPosition()) * double(m) + 0.5);
    // The reverse mapping, rounded: in the same example index 34 gives (340 + 50) / 100 = 3, the
    // item standing for 30.
    int const checked =
        items == n ? current : int((std::int64_t(current) * (items - 1) + (n - 1) / 2) / std::max(1, n - 1));
    menu.SetItemChecked(checked, true);
    m_control.BeginEdit();
    int const chosen = menu.Popup(*host, GetMenuPosition());
    // With -1 the position is left alone, and the gesture still closes.
    if (chosen != -1)
        // A single position is position 0; k / m would be 0 / 0 there.
        m_control.SetPosition(n == 1 ? 0.0f : float(indexOf(chosen)) / m);
    m_control.EndEdit();
}

} // namespace Orvex::DataModel::GUIWidgets
