#pragma once

#include "core/TConnectablePointer.h"
#include "gui/CKeyboardTarget.h"
#include "gui/CMouseTarget.h"

namespace Orvex::GUI {
class IWidgetBase;
class IKeyEvent;
} // namespace Orvex::GUI

namespace Orvex::DataModel::Objects {
class IConstAction;
}

namespace Orvex::DataModel::GUIWidgets {

class CPushableWidgetState;

/// The action button's mouse and keys: a left press pushes it, a release over it runs the
/// held action; leaving while held shows it released, coming back while still held pushes it
/// again. Return pushes it and its release runs the action wherever the mouse is. Every event
/// is passed on afterwards, a left release as a release.
///
/// [main-thread] Widget, holder and state are borrowed and outlive the control.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    using THolder = Core::TConnectablePointer<Objects::IConstAction>;

    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::IWidgetBase& widget,
                             THolder& holder, CPushableWidgetState& state);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    /// The release of a double click: pushed and released again, so the action runs twice.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    void OnMouseLeave(GUI::IEvent const& event) override;

    /// The button takes keys; those other than Return are only passed on.
    bool AcceptsKey() override { return true; }
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;

private:
    bool IsShownPushed() const;
    void Push();
    void Release();
    /// Releases a pushed button and runs the action when the mouse is over it.
    void ReleaseOverButton();

    GUI::IWidgetBase& m_widget;
    bool m_pushedOnLeave = false;
    bool m_returnDown = false; ///< Return went down here and has not come up yet
    THolder* m_holder;
    CPushableWidgetState* m_state;
};

} // namespace Orvex::DataModel::GUIWidgets
