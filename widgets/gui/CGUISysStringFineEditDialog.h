#pragma once

#include "widgets/gui/CFineEditPanel.h"
#include "widgets/gui/CGUISysStringEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

/// The utility panel in which the user types a string: one text box that writes every keystroke
/// to the string, titled with the string's name. It closes as every fine-edit panel does, and the
/// string's capture spans the panel's life. The opener owns the dialog: closing does not delete
/// it, and deleting it closes an open panel first.
///
/// [main-thread] No locks. The string is borrowed and must outlive the dialog.
class CGUISysStringFineEditDialog : public CFineEditPanel
{
public:
    using TString = TICaptureObject<char const*, Objects::IConstStringInfo>;

    explicit CGUISysStringFineEditDialog(TString& string);
    /// Closes an open panel (ending the capture once) and drops a close still posted.
    ~CGUISysStringFineEditDialog() override;

    /// Begins the string's capture, then places the box; false without a content widget.
    bool OnCreate(GUI::IWindowCreateEvent const& event) override;
    /// Ends the string's capture, however the panel closed.
    void OnDestroy(GUI::IEvent const& event) override;

    CGUISysStringEditBox& GetEditBox() { return m_editBox; }

private:
    CGUISysStringEditBox m_editBox;
    TString* m_string; // borrowed
};

} // namespace Orvex::DataModel::GUIWidgets
