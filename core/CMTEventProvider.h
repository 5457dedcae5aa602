#pragma once

#include <atomic>

#include "core/CCriticalSection.h"
#include "core/CEventProvider.h"

namespace Orvex::System {

/// CEventProvider for providers connected on one thread and notified on another: every
/// operation holds the provider's recursive section, so listeners run under that section and
/// may connect, disconnect or notify again.
///
/// Notify never waits, so that the real-time thread may notify: when another thread holds the
/// section, the notification is left pending and that thread runs it as soon as it lets go
/// (each pending notification runs once, in the order of the holder's release). Listeners
/// therefore run on the notifying thread or, when it found the provider busy, on the thread
/// that was using it; a Notify may return before they ran. Connect and Disconnect wait for a
/// running notification. A listener must not wait for another thread that uses the same
/// provider. The destructor takes no lock: the owner ensures no other thread uses the
/// provider by then.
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
    /// [any-thread] Never blocks and allocates nothing; listeners run with the section held.
    void Notify() const override;

private:
    class CHold;
    /// Runs the pending notifications when the section can be taken without waiting.
    void RunPending() const;

    mutable CCriticalSection section;
    /// Levels of the section the holder holds; only the holder touches it.
    mutable int m_depth = 0;
    /// Notifications asked for while another thread held the section.
    mutable std::atomic<int> m_pending{0};
};

} // namespace Orvex::System
