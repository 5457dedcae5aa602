#pragma once

#include "core/CCriticalSection.h"
#include "core/CEventProvider.h"

namespace Orvex::System {

/// CEventProvider for providers connected on one thread and notified on another: every
/// operation holds the provider's recursive section, Notify included, so listeners run on
/// the notifying thread under that section and may connect, disconnect or notify again.
/// A listener must not wait for another thread that uses the same provider. The destructor
/// takes no lock: the owner ensures no other thread uses the provider by then.
class CMTEventProvider : public Core::CEventProvider
{
public:
    CMTEventProvider() = default;

    /// [any-thread]
    void Connect(Core::ICommand* listener) override;
    /// [any-thread]
    void ConnectRef(Core::ICommand& listener) override;
    /// [any-thread]
    void DisconnectAndDelete(Core::ICommand*& listener, bool deleteListener) override;
    /// [any-thread]
    void Disconnect(Core::ICommand* listener) override;
    /// [any-thread] Listeners run on the calling thread with the section held.
    void Notify() const override;

private:
    mutable CCriticalSection section;
};

} // namespace Orvex::System
