/*
 * Wraps a native push button and turns its action into an event. The constructor makes the action
 * target, and CreateNativeView attaches it to the new control. From then on a click travels from
 * the control through the target and m_clickCommand to OnNativeClick, which notifies the
 * listeners.
 */
#include "gui/osx/CButton.h"

#include "gui/osx/NativeControlSetup.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"

namespace Orvex::GUI::Widgets {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

} // namespace

CButton::CButton() : m_clickCommand(this, &CButton::OnNativeClick)
{
    m_actionTarget = CreateActionTarget(&m_clickCommand);
    SetSize(Core::C2DSize(80, 25));
    SetCanBecomeKeyView(true);
}

// The native control does not retain its target, so this reference is what keeps the target alive.
CButton::~CButton() { objc_msgSend(m_actionTarget, Sel("release")); }

void CButton::SetTitle(char const* text)
{
    m_title = text;
    SetControlTitle(View(), text);
}

// Needs the button to be in a window already; before that the request is dropped, not remembered.
// Switching off clears the window's default only while it is this button's cell, so another button
// that took the role keeps it.
void CButton::SetDefault(bool on)
{
    id window = GetViewWindow(View());
    if (window == nil)
        return;
    id cell = objc_msgSend<id>(View(), Sel("cell"));
    if (on)
        objc_msgSend(window, Sel("setDefaultButtonCell:"), cell);
    else if (objc_msgSend<id>(window, Sel("defaultButtonCell")) == cell)
        objc_msgSend(window, Sel("setDefaultButtonCell:"), static_cast<id>(nullptr));
}

void CButton::PerformClick() { objc_msgSend(View(), Sel("performClick:"), static_cast<id>(nullptr)); }

bool CButton::CreateNativeView(IWidget& parent)
{
    bool const created = CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSButton"), "CButton");
    id button = View();
    objc_msgSend(button, Sel("setAllowsMixedState:"), NO);
    objc_msgSend(button, Sel("setButtonType:"), NSUInteger(NSMomentaryLightButton));
    SetControlAction(button, m_actionTarget, Sel("onAction:"));
    objc_msgSend(button, Sel("setBezelStyle:"), NSUInteger(NSRoundedBezelStyle));
    return created;
}

void CButton::OnNativeClick() { m_clickedEvent.Notify(); }

} // namespace Orvex::GUI::Widgets
