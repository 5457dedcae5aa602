#pragma once

#include "core/TCommand.h"
#include "gui/IDropDownListEventsHandler.h"
#include "gui/osx/CDropDownListWidgetBase.h"
#include "widgets/controls/CParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native pop-up list bound to a parameter (the settings dialog's response curves): of n
/// items, item i stands for position i / (n - 1). The selected item follows the position (the
/// nearest item, a half going up); a pick sets the position inside one edit gesture. The owner
/// adds one item per position after creation, then calls Invalidate. Selecting from the
/// parameter sends no pick.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the list.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    explicit CGUISysParamDropDownList(Controls::IParamControl::TParam& param);
    ~CGUISysParamDropDownList() override;

    /// Selects the item of the position (nothing without items), then redraws. Runs on every
    /// position change.
    void Invalidate() override;
    IDropDownListEventsHandler* GetEventsHandler() override { return &m_eventsHandler; }

    Controls::CParamControl& GetControl() { return m_control; }

private:
    /// A pick: BeginEdit, the item's position, EndEdit (the end of the pick then finds the
    /// gesture ended). A list of one item sets position 0.
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& list) : m_list(list) {}
        void OnSelectionBegin() override;
        void OnItemSelected(int index) override;
        void OnSelectionEnd(int index) override;

    private:
        CGUISysParamDropDownList& m_list;
    };

    Controls::CParamControl m_control;
    CGUISysParamDropDownListEventsHandler m_eventsHandler;
    Core::TCommand<CGUISysParamDropDownList> m_refreshCommand;
};

} // namespace Orvex::DataModel::GUIWidgets
