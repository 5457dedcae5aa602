#pragma once

#include "core/CCriticalSection.h"
#include "core/ICommand.h"
#include "core/IRefreshTime.h"
#include "core/IThreadInvoker.h"
#include "core/ITimerProvider.h"
#include "core/TOwnership.h"

#include <atomic>
#include <list>

namespace Orvex {
namespace System {

/// A thread invoker that collects posted commands and runs them in batches on the ticks of
/// a timer provider; Invoke goes straight to an underlying invoker.
///
/// Batches never overlap and run on the timer provider's thread. The skin window posts its
/// refreshes here and runs the batches every 50 ms.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 private virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    /// Borrows both; registers nothing until Start.
    CThreadInvokerSerializer(IThreadInvoker* invoker, ITimerProvider* timerProvider, int refreshMs);
    CThreadInvokerSerializer(CThreadInvokerSerializer const&) = delete;
    CThreadInvokerSerializer& operator=(CThreadInvokerSerializer const&) = delete;

    /// Stops (so that the provider keeps no timer of a destroyed serializer) and clears.
    ~CThreadInvokerSerializer() override;

    /// [any-thread] Forwards to the underlying invoker and returns its result.
    bool Invoke(Core::ICommand* command, bool owned) override;
    /// [any-thread] Queues the command for the next batch; returns true.
    bool Post(Core::ICommand* command, bool owned) override;

    /// Registers the batch timer at the refresh time on the timer provider.
    void Start();
    /// Removes the batch timer; posts accumulate until the next Start.
    void Stop();
    /// Drops every queued command unrun (owned ones are deleted); waits for a running batch.
    void Clear();

    /// While started, re-registers the batch timer with the new period.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;

private:
    /// One batch: runs the queue, including commands posted by the batch itself.
    void Execute() override;

    std::list<Core::TOwnership<Core::ICommand>*> queue; // owned holders
    ITimerProvider* timerProvider;
    IThreadInvoker* invoker;
    CCriticalSection queueLock;
    CCriticalSection executionLock;
    int refreshTime;
    std::atomic<bool> started;
};

} // namespace System
} // namespace Orvex
