/*
 * Runs commands and timer ticks one after another on a single thread. Run sleeps on wake, lets
 * Drain empty the queue and dueList, then has ScanTimers move expired timers into dueList and work
 * out the next sleep, so an expired timer ticks in the following pass. Invoke, Post and AddTimer
 * change the shared lists under queueLock or timerLock and then set wake. Starting and stopping
 * from other threads go through threadLock, while calls made on the loop thread take short paths
 * that never wait for that thread.
 */
#include "core/CMessageLoop.h"

#include "core/CAutoLock.h"
#include "core/CPreciseCPUWatch.h"
#include "core/TCommand.h"
#include "core/TOwnership.h"

#include <cstdint>

namespace Orvex {
namespace System {

struct CMessageLoop::CQueueEntry
{
    Core::TOwnership<Core::ICommand> command;
    CEvent* done;   // the waiting Invoke's event; null for posted commands
    bool* accepted; // the waiting Invoke's result, written before done is set

    CQueueEntry(Core::ICommand* command, bool owned, CEvent* done, bool* accepted)
        : command(command, owned ? 1 : 0), done(done), accepted(accepted)
    {
    }
};

// The table owns a record until RemoveTimer takes it out. busy is used only under timerLock;
// removed is atomic because RunDueTimer also reads it without that lock.
struct CMessageLoop::CTimerRecord
{
    CPreciseCPUWatch watch;  // when the timer last started a tick (or was added)
    uint64_t period;         // ticks of the watch
    Core::ICommand* command; // borrowed
    // Set while the loop runs this record's tick; a record removed meanwhile is freed by the
    // loop once the tick is over.
    bool busy;
    std::atomic<bool> removed;

    CTimerRecord(int periodMs, Core::ICommand* command) : period(0), command(command), busy(false), removed(false)
    {
        watch.Start();
        period = watch.MillisecondsToTicks(periodMs);
    }
};

CMessageLoop::CMessageLoop()
    : runRequested(false), running(false), wake(false), started(false),
      thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), true, false), waitTime(-1),
      timerSerializer(static_cast<ITimerProvider*>(this)), loopThread(pthread_t()), loopThreadSet(false)
{
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    {
        Core::CAutoLock lock(threadLock);
        JoinThread();
    }
    std::list<CQueueEntry*> dropped;
    {
        Core::CAutoLock lock(queueLock);
        dropped.swap(queue);
    }
    for (CQueueEntry* entry : dropped)
    {
        CEvent* done = entry->done;
        if (entry->accepted)
            *entry->accepted = false;
        delete entry; // deletes an owned command, unrun
        // Last touch: the waiter destroys its event and returns.
        if (done)
            done->Set();
    }
    Core::CAutoLock lock(timerLock);
    for (auto& entry : timers)
        delete entry.second;
    timers.clear();
    dueList.clear();
}

bool CMessageLoop::IsLoopThread() const
{
    return loopThreadSet && pthread_equal(loopThread.load(), pthread_self()) != 0;
}

// Callers hold threadLock. The loop thread is left out because a thread cannot join itself.
void CMessageLoop::JoinThread()
{
    if (thread.HasThread() && !IsLoopThread())
        thread.Wait(-1);
}

bool CMessageLoop::Start()
{
    // This path takes no threadLock: another thread may hold it in Stop while joining this one,
    // and each would then wait for the other.
    if (IsLoopThread())
    {
        // Called from a command after a Stop from the same thread: the loop just goes on.
        runRequested = true;
        return true;
    }
    Core::CAutoLock lock(threadLock);
    if (running && runRequested)
        return true;
    // A thread that was stopped from its own thread may still be finishing.
    JoinThread();
    // Set before the thread exists, since Drain ends the loop as soon as it finds the flag false.
    runRequested = true;
    if (!thread.Start())
    {
        runRequested = false;
        return false;
    }
    started.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    if (IsLoopThread())
    {
        runRequested = false;
        wake.Set();
        return;
    }
    Core::CAutoLock lock(threadLock);
    if (!running && !thread.HasThread())
        return;
    runRequested = false;
    wake.Set();
    JoinThread();
}

bool CMessageLoop::Invoke(Core::ICommand* command, bool owned)
{
    if (IsLoopThread())
    {
        if (command)
            command->Execute();
        if (owned)
            delete command;
        return true;
    }
    CEvent done(false);
    bool accepted = false;
    CQueueEntry* entry = new CQueueEntry(command, owned, &done, &accepted);
    {
        Core::CAutoLock lock(queueLock);
        // Of two Invokes waiting together, the one queued later runs first.
        queue.push_front(entry);
    }
    wake.Set();
    done.Wait(-1);
    return accepted;
}

bool CMessageLoop::Post(Core::ICommand* command, bool owned)
{
    CQueueEntry* entry = new CQueueEntry(command, owned, nullptr, nullptr);
    {
        Core::CAutoLock lock(queueLock);
        queue.push_back(entry);
    }
    wake.Set();
    return true;
}

bool CMessageLoop::AddTimer(int periodMs, Core::ICommand* command)
{
    if (!command)
        return false;
    CTimerRecord* record = new CTimerRecord(periodMs, command);
    {
        Core::CAutoLock lock(timerLock);
        auto inserted = timers.emplace(command, record);
        if (!inserted.second)
        {
            // For a registered command the new record only supplies the converted period. The
            // existing one is timed afresh and leaves dueList, so a tick that was already due is
            // put off by a full period.
            CTimerRecord* existing = inserted.first->second;
            existing->period = record->period;
            existing->watch.Start();
            dueList.remove(existing);
            delete record;
        }
    }
    wake.Set();
    return true;
}

void CMessageLoop::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
    bool waitForTick = false;
    {
        Core::CAutoLock lock(timerLock);
        auto found = timers.find(command);
        if (found != timers.end())
        {
            CTimerRecord* record = found->second;
            timers.erase(found);
            dueList.remove(record);
            record->removed = true;
            if (record->busy)
                waitForTick = !IsLoopThread(); // the loop frees it when the tick is over
            else
                delete record;
        }
    }
    // busy is set while the loop holds tickLock, so getting tickLock here means the tick is over.
    // timerLock must be free by now, because RunDueTimer needs it to finish the tick.
    if (waitForTick)
    {
        Core::CAutoLock tick(tickLock);
    }
    if (deleteCommand)
    {
        delete command;
        command = nullptr;
    }
}

void CMessageLoop::Run()
{
    // The handle is stored before its flag because IsLoopThread reads it once the flag is true.
    // running is set before started, which lets Start return.
    loopThread = pthread_self();
    loopThreadSet = true;
    running = true;
    started.Set();
    do
    {
        wake.Wait(waitTime);
        if (!Drain() || !runRequested)
            break;
        ScanTimers();
    } while (runRequested);
    started.Reset();
    loopThreadSet = false;
    running = false;
}

bool CMessageLoop::Drain()
{
    for (;;)
    {
        if (!runRequested)
            return false;
        // A round runs at most one command and one tick: commands A, B, C and due timers T1, T2
        // run as A, T1, B, T2, C. Only a round that finds neither ends the draining.
        bool ranCommand = RunQueuedCommand();
        if (RunDueTimer())
            continue;
        if (!ranCommand)
            return true;
    }
}

bool CMessageLoop::RunQueuedCommand()
{
    CQueueEntry* entry = nullptr;
    {
        Core::CAutoLock lock(queueLock);
        if (queue.empty())
            return false;
        entry = queue.front();
        queue.pop_front();
    }
    if (Core::ICommand* command = entry->command.GetPointer())
        command->Execute();
    CEvent* done = entry->done;
    if (entry->accepted)
        *entry->accepted = true;
    // An owned command is deleted before the waiter is released, so that Invoke returns with
    // its command gone.
    delete entry;
    if (done)
        done->Set();
    return true;
}

bool CMessageLoop::RunDueTimer()
{
    Core::CAutoLock tick(tickLock);
    CTimerRecord* record = nullptr;
    {
        Core::CAutoLock lock(timerLock);
        if (dueList.empty())
            return false;
        record = dueList.front();
        dueList.pop_front();
        record->busy = true;
        record->watch.Start();
    }
    // RemoveTimer may have come in since timerLock was released; the command must not be called
    // then.
    if (!record->removed)
        record->command->Execute();
    bool release;
    {
        Core::CAutoLock lock(timerLock);
        record->busy = false;
        release = record->removed;
    }
    if (release)
        delete record;
    return true;
}

void CMessageLoop::ScanTimers()
{
    CPreciseCPUWatch scan;
    scan.Start();
    const uint64_t none = ~uint64_t(0);
    uint64_t minimum = none;
    {
        // dueList is empty here: Drain returns true only after finding it so, and only this thread
        // adds to it. No record can therefore be queued twice.
        Core::CAutoLock lock(timerLock);
        for (auto& entry : timers)
        {
            CTimerRecord* record = entry.second;
            int64_t remaining = int64_t(record->period) - int64_t(record->watch.GetElapsedTicks());
            if (remaining <= 0)
            {
                record->watch.Stamp();
                dueList.push_back(record);
                remaining = 0;
            }
            // Timers are read at different moments, so deadlines are counted from the start of the
            // scan. 500 ticks left at scan tick 10 give 510, and 495 left at tick 20 give 515; the
            // minimum 510, less 30 elapsed at the end, leaves a delay of 480.
            uint64_t candidate = uint64_t(remaining) + scan.GetElapsedTicks();
            if (candidate < minimum)
                minimum = candidate;
        }
        if (!dueList.empty())
            minimum = 0;
    }
    if (minimum == none)
    {
        waitTime = -1;
        return;
    }
    int64_t delay = int64_t(minimum) - int64_t(scan.GetElapsedTicks());
    if (delay < 0)
        delay = 0;
    double ms = scan.TicksToMilliseconds(uint64_t(delay));
    // Rounded down to whole milliseconds: 4.7 gives 4, and the next pass measures what is left. A
    // delay too long for an int is cut to its maximum.
    waitTime = ms > 2147483647.0 ? 2147483647 : int(ms);
}

} // namespace System
} // namespace Orvex
