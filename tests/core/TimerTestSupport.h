#pragma once

// Fakes shared by the timer and invoker tests: commands that count, a timer provider that
// records its registrations, an invoker that queues posts until the test runs them, and a
// fake monotonic clock.

#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"
#include "core/CPreciseCPUWatch.h"
#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "core/ITimerProvider.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace OrvexTest {

using Orvex::Core::ICommand;

/// Counts its executions; reports its destruction through an optional flag.
class CCountingCommand : public ICommand
{
public:
    explicit CCountingCommand(std::atomic<bool>* destroyed = nullptr) : destroyed(destroyed) {}
    ~CCountingCommand() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void Execute() override { ++runs; }
    std::atomic<int> runs{0};
    std::atomic<bool>* destroyed;
};

/// Runs a function.
class CFunctionCommand : public ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> function, std::atomic<bool>* destroyed = nullptr)
        : function(std::move(function)), destroyed(destroyed)
    {
    }
    ~CFunctionCommand() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void Execute() override { function(); }
    std::function<void()> function;
    std::atomic<bool>* destroyed;
};

/// A timer provider that only records: the registered commands with their periods and
/// every call as text ("add 50", "remove"). Ticks are given by the test through Tick.
class CFakeTimerProvider : public Orvex::System::ITimerProvider
{
public:
    bool AddTimer(int periodMs, ICommand* command) override
    {
        Orvex::Core::CAutoLock lock(section);
        timers[command] = periodMs;
        calls.push_back("add " + std::to_string(periodMs));
        return true;
    }
    void RemoveTimer(ICommand*& command, bool deleteCommand) override
    {
        Orvex::Core::CAutoLock lock(section);
        timers.erase(command);
        calls.push_back("remove");
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }
    /// Executes every registered command once.
    void Tick()
    {
        std::vector<ICommand*> registered;
        {
            Orvex::Core::CAutoLock lock(section);
            for (auto& entry : timers)
                registered.push_back(entry.first);
        }
        for (ICommand* command : registered)
            command->Execute();
    }
    /// The one registered command (null when none or several).
    ICommand* Only()
    {
        Orvex::Core::CAutoLock lock(section);
        return timers.size() == 1 ? timers.begin()->first : nullptr;
    }
    int OnlyPeriod()
    {
        Orvex::Core::CAutoLock lock(section);
        return timers.size() == 1 ? timers.begin()->second : -1;
    }
    size_t Count()
    {
        Orvex::Core::CAutoLock lock(section);
        return timers.size();
    }
    std::vector<std::string> TakeCalls()
    {
        Orvex::Core::CAutoLock lock(section);
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    Orvex::System::CCriticalSection section;
    std::map<ICommand*, int> timers;
    std::vector<std::string> calls;
};

/// An invoker whose thread is the test's own: posts wait in a locked queue until RunPosted;
/// Invoke runs at once. Any thread may post.
class CQueueingInvoker : public Orvex::System::IThreadInvoker
{
public:
    ~CQueueingInvoker() override { DropPosted(); }
    bool Invoke(ICommand* command, bool owned) override
    {
        ++invoked;
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool Post(ICommand* command, bool owned) override
    {
        Orvex::Core::CAutoLock lock(section);
        posted.push_back({command, owned});
        return true;
    }
    /// Runs what is queued now, in order; returns how many ran.
    int RunPosted()
    {
        std::deque<std::pair<ICommand*, bool>> taken;
        {
            Orvex::Core::CAutoLock lock(section);
            taken.swap(posted);
        }
        for (auto& entry : taken)
        {
            entry.first->Execute();
            if (entry.second)
                delete entry.first;
        }
        return int(taken.size());
    }
    void DropPosted()
    {
        Orvex::Core::CAutoLock lock(section);
        for (auto& entry : posted)
            if (entry.second)
                delete entry.first;
        posted.clear();
    }
    size_t PostedCount()
    {
        Orvex::Core::CAutoLock lock(section);
        return posted.size();
    }

    Orvex::System::CCriticalSection section;
    std::deque<std::pair<ICommand*, bool>> posted;
    int invoked = 0;
};

/// The fake monotonic clock, in nanoseconds (the watch's ticks). Install in SetUp, remove in
/// TearDown after every loop is gone.
struct FakeClock
{
    static std::atomic<uint64_t>& Now()
    {
        static std::atomic<uint64_t> now{0};
        return now;
    }
    static uint64_t Read() { return Now().load(); }
    static void Install(uint64_t startMs)
    {
        SetMs(startMs);
        Orvex::System::CPreciseCPUWatch::SetTickSource(&FakeClock::Read);
    }
    static void Remove() { Orvex::System::CPreciseCPUWatch::SetTickSource(nullptr); }
    static void SetMs(uint64_t ms) { Now() = ms * 1000000u; }
    static uint64_t Ms() { return Now().load() / 1000000u; }
};

/// Polls the condition for up to thirty seconds (a loaded machine is slow, never this slow).
template <class F>
bool Eventually(F const& condition)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A short real pause, for checks that something does NOT happen: a faulty implementation
/// would show itself within it, a correct one never fails because of it.
inline void Pause(int ms = 40) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace OrvexTest
