#pragma once

#include "core/CEnable.h"
#include "datamodel/CActionInfo.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/IConstAction.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/CParamTextViewer.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::GUIWidgets {

/// The "action" of the parameter menu buttons: running it pops up a menu of every position
/// of the parameter with its text, the current one checked, at the button's top-right
/// corner, and sets the chosen position inside one edit gesture (begun before the menu opens
/// and ended after it closes, also when it is dismissed). Always enabled.
///
/// A parameter of more than kMaxMenuItems positions gets kMaxMenuItems items, spread evenly
/// from its first position to its last (each item one of its positions); the item nearest
/// the current position is checked.
///
/// [main-thread] The parameter and the widget are borrowed and outlive the action.
class CDropDownListButtonAction : public virtual Objects::IConstAction, public Core::CEnable
{
public:
    static constexpr int kMaxMenuItems = 256;

    /// widget: may be null until SetWidget; without it, or without its host, Execute does
    /// nothing.
    CDropDownListButtonAction(GUI::CLightWidget* widget, Controls::IParamControl::TParam& param,
                              Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CDropDownListButtonAction() override;

    Objects::IConstActionInfo const& GetInfo() const override { return m_info; }
    /// Nothing for a continuous parameter (no positions): no menu, no gesture.
    void Execute() override;

    void SetWidget(GUI::CLightWidget* widget) { m_widget = widget; }
    Controls::CParamControl& GetControl() { return m_control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
    /// Where the menu is shown: the widget's top-right corner on the screen.
    Core::C2DPoint GetMenuPosition();

private:
    Objects::CActionInfo m_info;
    Objects::CCaptureParam m_scratch;
    GUI::CLightWidget* m_widget;
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer;
};

} // namespace Orvex::DataModel::GUIWidgets
