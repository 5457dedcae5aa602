#pragma once

#include "core/IEventProvider.h"
#include "core/INotify.h"
#include "core/TEventListenerList.h"
#include "core/TEventProviderBase.h"

namespace Orvex::Core {

/// Listener list with notify, used from one thread at a time (see CMTEventProvider for the
/// locked variant). Listeners run in connection order and are never re-entered through the
/// same provider: a listener that makes the provider notify again starts a nested pass that
/// skips every running entry.
///
/// A listener may disconnect any listener, itself included, while a notification runs; it
/// must not destroy the provider from inside Notify.
class CEventProvider : public TEventProviderBase<IEventProvider, ICommand>, public virtual INotify
{
public:
    using CItem = TEventListenerList<ICommand>::CItem;

    CEventProvider() = default;
    CEventProvider(CEventProvider const&) = delete;
    CEventProvider& operator=(CEventProvider const&) = delete;
    /// Frees the entries; the listeners are not told.
    ~CEventProvider() override = default;

    /// Allocates nothing: one indirect call per listener.
    void Notify() const override;
};

} // namespace Orvex::Core
