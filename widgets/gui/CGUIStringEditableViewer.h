#pragma once

#include <memory>

#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"
#include "gui/CMouseTarget.h"
#include "widgets/controls/CStringControl.h"
#include "widgets/gui/CGUISysStringFineEditDialog.h"

namespace Orvex::DataModel::GUIWidgets {

/// A light widget that shows a string object's text and lets the user change it (element
/// TEXT_FIELD): a left click opens the string fine-edit dialog at the mouse, which writes
/// every keystroke; a right button press sets the string back to its default text inside one
/// capture.
///
/// [main-thread] No locks. The string is borrowed: it must outlive the widget or be replaced
/// through the string control's Connect first.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    CGUIStringEditableViewer(Controls::CStringControl::TString& string, bool transparent);
    /// Deletes the dialog opened last, which closes it when it is still open.
    ~CGUIStringEditableViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
    GUI::IMouseTarget* GetDefaultMouseTarget() override { return &m_mouseEvents; }

    Controls::CStringControl& GetStringControl() { return m_stringControl; }
    Graphics::CTextDrawer& GetDrawer() { return m_drawer; }
    /// The dialog opened last (still existing after it closed); null before the first click.
    CGUISysStringFineEditDialog* GetDialog() { return m_mouseEvents.GetDialog(); }

    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        CMouseEvents(CGUIStringEditableViewer& widget, GUI::IMouseTarget* next);
        ~CMouseEvents() override;

        /// Opens a new dialog at the click (deleting the one before), then forwards the click.
        void OnLeftClick(GUI::IMouseEvent const& event) override;
        /// Forwards only.
        void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
        /// The default text inside one capture of the string; not forwarded.
        void OnRightButtonDown(GUI::IMouseEvent const& event) override;

        CGUISysStringFineEditDialog* GetDialog() { return m_dialog.get(); }

    private:
        CGUIStringEditableViewer& m_widget;
        std::unique_ptr<CGUISysStringFineEditDialog> m_dialog;
    };

private:
    Controls::CStringControl m_stringControl;
    Graphics::CTextDrawer m_drawer;
    CMouseEvents m_mouseEvents;
};

} // namespace Orvex::DataModel::GUIWidgets
