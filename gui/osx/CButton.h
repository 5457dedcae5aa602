#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "gui/IButton.h"
#include "gui/osx/CWidget.h"

namespace Orvex::GUI::Widgets {

/// A push button over an NSButton: a title, a clicked event, and the role of its window's
/// default button (the one Return presses). 80 x 25 until sized otherwise; the native control
/// exists from creation in a parent. [main-thread]
class CButton : public CWidget, public virtual IButton
{
public:
    CButton();
    ~CButton() override;

    /// Notified once per click, whatever caused it: the mouse, Return while the button is the
    /// default button, or PerformClick.
    Core::IEventProvider& GetClickedEvent() { return m_clickedEvent; }
    /// UTF-8; null is the empty title. Acts on the native control: set it after creation.
    void SetTitle(char const* text);

    // IButton
    void SetDefault(bool on) override;
    void PerformClick() override;

    /// A momentary-light button with the rounded bezel, whose action is the clicked event.
    bool CreateNativeView(IWidget& parent) override;

private:
    void OnNativeClick();

    Core::CEventProvider m_clickedEvent;
    id m_actionTarget = nil; ///< owned: one reference
    Core::TCommand<CButton> m_clickCommand;
    Core::CCharString m_title;
};

} // namespace Orvex::GUI::Widgets
