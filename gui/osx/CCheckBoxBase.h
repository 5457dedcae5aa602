#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "gui/IButtonEventsHandler.h"
#include "gui/osx/CWidget.h"

namespace Orvex::GUI::Widgets {

/// A check box over an NSButton, drawn as a switch or, push-like, as a push button that stays
/// pressed. A click runs the handler that the derived class supplies, then the clicked event.
/// 18 x 18 until sized otherwise; the native control exists from creation in a parent.
/// [main-thread]
class CCheckBoxBase : public CWidget
{
public:
    CCheckBoxBase();
    ~CCheckBoxBase() override;

    /// Notified once per click, after the handler's OnClicked.
    Core::IEventProvider& GetClickedEvent() { return m_clickedEvent; }
    /// UTF-8; null is the empty title. Acts on the native control: set it after creation.
    void SetTitle(char const* text);
    /// Push on/push off with the rounded bezel, or a switch; kept and applied again at creation.
    void SetPushLike(bool on);
    /// Sets the native state; runs no handler and notifies nothing.
    void SetChecked(bool checked);
    /// The native state is on; false without a native control.
    bool IsChecked() const;

    bool CreateNativeView(IWidget& parent) override;
    /// The receiver of clicks, asked on every click (null: none).
    virtual IButtonEventsHandler* GetEventsHandler() = 0;

private:
    void OnNativeClick();
    void ApplyButtonType();

    Core::CEventProvider m_clickedEvent;
    id m_actionTarget = nil; ///< owned: one reference
    Core::TCommand<CCheckBoxBase> m_clickCommand;
    bool m_pushLike = false;
    Core::CCharString m_title;
};

} // namespace Orvex::GUI::Widgets
