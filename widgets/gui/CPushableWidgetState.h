#pragma once

#include "core/IUpdate.h"
#include "core/TCommand.h"
#include "core/TValue.h"
#include "widgets/gui/WidgetStateValues.h"

namespace Orvex::GUI {
class ILightWidget;
}

namespace Orvex::DataModel::GUIWidgets {

/// The visual state of a widget the user presses or drags, recomputed whenever the light
/// widget's own state or the pushed flag changes; the first that holds wins: disabled (0),
/// pushed (4), mouse over (3), focused (2), else normal (1). So a disabled widget never shows
/// pushed, hover or focus.
///
/// [main-thread] Built by the owning widget after its light-widget base and its control; the
/// widget is borrowed and outlives the state.
class CPushableWidgetState : public Core::IUpdate, public Core::TValue<PushableWidget::EStateValue>
{
public:
    /// Computes the value at once, so a widget built disabled starts at 0.
    explicit CPushableWidgetState(GUI::ILightWidget& widget);
    ~CPushableWidgetState() override;

    /// Recomputes the value; notifies only when it changed.
    void Update() override;
    /// Set by the widget's controls while the user holds it down; recomputes only on a change.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_pushed; }

private:
    Core::TCommand<Core::IUpdate> m_updateCommand;
    GUI::ILightWidget& m_widget;
    bool m_pushed = false;
};

/// The state of the read-only image meter: 0 while the widget is disabled, else 1.
///
/// [main-thread] The widget is borrowed and outlives the state.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue>, public Core::IUpdate
{
public:
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);
    ~CInactiveWidgetState() override;

    void Update() override;

private:
    Core::TCommand<Core::IUpdate> m_updateCommand;
    GUI::ILightWidget& m_widget;
};

} // namespace Orvex::DataModel::GUIWidgets
