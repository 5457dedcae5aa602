#pragma once

#include "core/TCommand.h"
#include "gui/IButtonEventsHandler.h"
#include "gui/osx/CCheckBoxBase.h"
#include "widgets/controls/CParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native check box bound to a parameter (the settings dialog's boolean settings): ticked
/// while the parameter's position is above one half; a click writes position 1 or 0 inside one
/// edit gesture. Setting the ticked state from the parameter sends no click.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the check box.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    explicit CGUISysParamCheckBox(Controls::IParamControl::TParam& param);
    ~CGUISysParamCheckBox() override;

    /// Ticks the native box after the position (strictly above 0.5), then redraws. Runs on every
    /// position change and at the end of creation.
    void Invalidate() override;
    GUI::IButtonEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }

    Controls::CParamControl& GetControl() { return m_control; }

private:
    /// The click, after the native box toggled: the current position once more, then 1 or 0
    /// after the new state, between BeginEdit and EndEdit.
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& checkBox) : m_checkBox(checkBox) {}
        void OnClicked() override;

    private:
        CGUISysParamCheckBox& m_checkBox;
    };

    Controls::CParamControl m_control;
    Core::TCommand<GUI::IWidgetBase> m_refreshCommand;
    CGUISysParamCheckBoxEventsHandler m_eventsHandler;
};

} // namespace Orvex::DataModel::GUIWidgets
