/*
 * Wraps a native toggle button whose on/off state lives in the control alone. CreateNativeView
 * applies the kept look and connects the action target made in the constructor. A click then
 * reaches OnNativeClick through m_clickCommand, where the derived class's handler goes first and
 * the event's listeners second.
 */
#include "gui/osx/CCheckBoxBase.h"

#include "gui/osx/NativeControlSetup.h"
#include "gui/osx/OSXSystemServices.h"

namespace Orvex::GUI::Widgets {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

} // namespace

CCheckBoxBase::CCheckBoxBase() : m_clickCommand(this, &CCheckBoxBase::OnNativeClick)
{
    m_actionTarget = CreateActionTarget(&m_clickCommand);
    SetSize(Core::C2DSize(18, 18));
    SetCanBecomeKeyView(true);
}

CCheckBoxBase::~CCheckBoxBase() { objc_msgSend(m_actionTarget, Sel("release")); }

void CCheckBoxBase::SetTitle(char const* text)
{
    m_title = text;
    SetControlTitle(View(), text);
}

void CCheckBoxBase::SetPushLike(bool on)
{
    // Kept because a later CreateNativeView builds a fresh control and reads the flag through
    // ApplyButtonType.
    m_pushLike = on;
    ApplyButtonType();
}

void CCheckBoxBase::SetChecked(bool checked)
{
    // Setting the state from code does not send the control's action, so OnNativeClick does not
    // run.
    objc_msgSend(View(), Sel("setState:"), NSInteger(checked ? NSOnState : NSOffState));
}

bool CCheckBoxBase::IsChecked() const
{
    return View() != nil && objc_msgSend<NSInteger>(View(), Sel("state")) == NSOnState;
}

bool CCheckBoxBase::CreateNativeView(IWidget& parent)
{
    bool const created =
        CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSButton"), "CCheckBoxBase");
    objc_msgSend(View(), Sel("setAllowsMixedState:"), NO);
    ApplyButtonType();
    SetControlAction(View(), m_actionTarget, Sel("onAction:"));
    Invalidate();
    return created;
}

void CCheckBoxBase::OnNativeClick()
{
    // AppKit has toggled the state already: the handler reads the new one. It may delete the box.
    CDeletionWatch const watch(GetDeletionWatches());
    if (IButtonEventsHandler* handler = GetEventsHandler())
        handler->OnClicked();
    // The event is a member of the box, so it must not be touched once the handler has deleted the
    // box; its listeners then hear nothing of this click.
    if (!watch.IsDeleted())
        m_clickedEvent.Notify();
}

void CCheckBoxBase::ApplyButtonType()
{
    // The push-on/push-off type stays pressed while the state is on, so both looks share
    // SetChecked and IsChecked.
    id button = View();
    if (m_pushLike)
    {
        objc_msgSend(button, Sel("setButtonType:"), NSUInteger(NSPushOnPushOffButton));
        objc_msgSend(button, Sel("setBezelStyle:"), NSUInteger(NSRoundedBezelStyle));
    }
    else
        objc_msgSend(button, Sel("setButtonType:"), NSUInteger(NSSwitchButton));
}

} // namespace Orvex::GUI::Widgets
