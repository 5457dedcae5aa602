#pragma once

#include "core/CCriticalSection.h"
#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/ITimerProvider.h"

#include <memory>
#include <unordered_map>

namespace Orvex {
namespace System {

/// A timer provider whose ticks come from one provider (a timer thread) and whose client
/// commands run through an invoker (the GUI thread), with at most one post outstanding per
/// client: a tick is dropped while the previous post has not run, 16 times in a row at most.
///
/// AddTimer, RemoveTimer and destruction belong on the invoker's thread. After RemoveTimer
/// or destruction no client command is run any more, not even by posts still on their way.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    /// Borrows both; the timer provider must outlive this object.
    CTimerWithThreadSynchronization(ITimerProvider* timerProvider, IThreadInvoker* invoker);
    CTimerWithThreadSynchronization(CTimerWithThreadSynchronization const&) = delete;
    CTimerWithThreadSynchronization& operator=(CTimerWithThreadSynchronization const&) = delete;

    /// Removes every adapter from the timer provider (which waits for a running tick and
    /// deletes it) and cuts the link that posts still on their way run through.
    ~CTimerWithThreadSynchronization() override;

    /// Registers the client at periodMs on the timer provider; a second AddTimer of the same
    /// command changes its period there. A null command is ignored (false).
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    /// Unregisters the client; deletes it and nulls the caller's pointer when deleteCommand.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

    /// [main-thread] (the invoker's thread) Runs a posted tick: the client command, when it
    /// is still registered.
    void RunClientCommand(Core::ICommand* command);

    class CThreadSyncCommandAdapter;

private:
    struct CLink;
    class CPostedTick;

    ITimerProvider* timerProvider;
    IThreadInvoker* invoker;
    std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> adapters; // owned
    // Shared with the posted ticks, which outlive this object when the invoker runs them late.
    std::shared_ptr<CLink> link;
};

/// The command registered on the timer provider for one client: each tick posts the client
/// to the invoker unless a post of it is still outstanding.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public virtual Core::ICommand
{
public:
    CThreadSyncCommandAdapter(Core::ICommand* command, IThreadInvoker* invoker, std::shared_ptr<CLink> link);

    /// [loop-thread] (the timer provider's thread) One tick of the client's period.
    void Execute() override;

    /// [main-thread] (the invoker's thread) The posted tick has arrived: the next tick may
    /// post again.
    void SetReady();

private:
    Core::ICommand* command; // borrowed
    IThreadInvoker* invoker;
    std::shared_ptr<CLink> link;
    bool ready;
    CCriticalSection lock; // guards ready
    int skipped;           // ticks dropped in a row; timer thread only
};

} // namespace System
} // namespace Orvex
