#pragma once

#include "core/CMTEventProvider.h"
#include "core/CMessageLoop.h"
#include "core/CTimerWithThreadSynchronization.h"
#include "core/IEnable.h"
#include "core/IThreadInvoker.h"
#include "core/ITimerProvider.h"

#include <atomic>

namespace Orvex {
namespace System {

/// A timer provider with a thread of its own: a message loop ticks the clients, and each
/// tick is posted to an invoker (the GUI thread), one outstanding post per client.
///
/// Disabled, the loop thread is stopped: timers stay registered but do not tick. The skin
/// window owns one, created disabled.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    /// Borrows the invoker; starts the timer thread when enabled.
    CThreadedTimer(IThreadInvoker* invoker, bool enabled);
    CThreadedTimer(CThreadedTimer const&) = delete;
    CThreadedTimer& operator=(CThreadedTimer const&) = delete;

    /// Stops the timer thread before the clients' adapters go, so that no tick runs on a
    /// freed adapter and no post still on its way runs a client afterwards.
    ~CThreadedTimer() override;

    /// [main-thread] (the invoker's thread) Forwarded to the synchronizer.
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    /// [main-thread] (the invoker's thread) Forwarded to the synchronizer.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

    /// [main-thread] Starts (true) or stops (false) the timer thread, then notifies the
    /// enabled-changed event. Setting the current state does nothing.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;

private:
    IThreadInvoker* invoker;
    CMessageLoop loop;
    CTimerWithThreadSynchronization synchronizer;
    std::atomic<bool> enabled;
    CMTEventProvider enabledChangedEvent;
};

} // namespace System
} // namespace Orvex
