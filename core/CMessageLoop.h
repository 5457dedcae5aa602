#pragma once

#include "core/CCommandThread.h"
#include "core/CCriticalSection.h"
#include "core/CEvent.h"
#include "core/CTimerSerializer.h"
#include "core/CWaitableEvent.h"
#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/ITimerProvider.h"

#include <atomic>
#include <list>
#include <pthread.h>
#include <unordered_map>

namespace Orvex {
namespace System {

/// A thread with a command queue and a timer table: it runs invoked and posted commands and
/// periodic timers, one at a time, on its own thread.
///
/// Invoke puts its command at the FRONT of the queue and waits; Post appends at the back.
/// A timer is due one period after the START of its previous tick (or after AddTimer),
/// measured on the monotonic clock; late ticks are not caught up. Due timers run after the
/// commands queued before them, a command and a tick alternating.
///
/// Commands and ticks run with no loop lock held, so they may call back into the loop
/// (Invoke from the loop thread runs at once). The loop must not be destroyed from its own
/// thread.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    /// The thread is not started.
    CMessageLoop();
    CMessageLoop(CMessageLoop const&) = delete;
    CMessageLoop& operator=(CMessageLoop const&) = delete;

    /// Stops and joins the thread, then drops what is still queued: owned commands are
    /// deleted unrun, and every thread blocked in Invoke is released with false.
    ~CMessageLoop() override;

    /// [any-thread] Starts the thread and returns once it runs. False when the thread could
    /// not be created (the loop stays stopped). Starting a running loop does nothing.
    bool Start();
    /// [any-thread] Ends the thread: joins it, unless called on the loop thread (then the loop
    /// ends after the running command). Queued commands and timers are kept for a new Start.
    void Stop();
    /// [any-thread] True from the moment the loop procedure starts until it ends.
    bool IsRunning() const { return running; }

    /// [any-thread] On the loop thread runs the command at once. Elsewhere queues it at the
    /// front and waits until it has run: true, or false when the loop was destroyed first.
    /// Blocks while the loop is stopped.
    bool Invoke(Core::ICommand* command, bool owned) override;
    /// [any-thread] Appends the command to the queue; returns true.
    bool Post(Core::ICommand* command, bool owned) override;

    /// [any-thread] Runs the command every periodMs from now on (0: at every pass). Adding a
    /// registered command gives it the new period, timed from now. A null command is ignored.
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    /// [any-thread] Unregisters the command. Waits for its running tick, unless called from
    /// that tick; afterwards the command is not called again.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

    /// The serializer over this loop's own timers: everything built on the loop adds its
    /// timers there, so that they all run from one base timer.
    CTimerSerializer& GetTimerSerializer() { return timerSerializer; }

private:
    struct CQueueEntry;
    struct CTimerRecord;

    void Run();
    bool Drain();
    bool RunQueuedCommand();
    bool RunDueTimer();
    void ScanTimers();
    bool IsLoopThread() const;
    void JoinThread();

    CCriticalSection queueLock;
    std::list<CQueueEntry*> queue;                             // owned
    std::unordered_map<Core::ICommand*, CTimerRecord*> timers; // owned records
    std::list<CTimerRecord*> dueList;                          // borrowed from timers
    CCriticalSection timerLock;                                // guards timers, dueList and the records' timing
    // Held by the loop thread while a timer ticks: RemoveTimer waits on it for that tick.
    CCriticalSection tickLock;
    // Serialises starting, stopping and joining the thread.
    CCriticalSection threadLock;
    std::atomic<bool> runRequested;
    std::atomic<bool> running;
    CWaitableEvent wake;
    CEvent started;
    CCommandThread thread;
    int waitTime; // ms of the next sleep, -1 without limit; loop thread only
    CTimerSerializer timerSerializer;
    std::atomic<pthread_t> loopThread;
    std::atomic<bool> loopThreadSet;
};

} // namespace System
} // namespace Orvex
