#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CPreciseCPUWatch.h"
#include "core/ICommand.h"
#include "core/IEventProvider.h"
#include "core/ITimerProvider.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"

namespace OrvexTest {

/// Replaces the process's tick clock (1 tick = 1 ns) with a clock that moves only when the
/// test says so; the system clock comes back with the guard's destruction.
class CFakeClock
{
public:
    CFakeClock()
    {
        Now().store(1000000000ull);
        Orvex::System::CPreciseCPUWatch::SetTickSource(&Read);
    }
    ~CFakeClock() { Orvex::System::CPreciseCPUWatch::SetTickSource(nullptr); }

    static void SetMilliseconds(int64_t ms) { Now().store(1000000000ull + uint64_t(ms) * 1000000ull); }
    static int64_t GetMilliseconds() { return int64_t((Now().load() - 1000000000ull) / 1000000ull); }

private:
    static std::atomic<uint64_t>& Now()
    {
        static std::atomic<uint64_t> now{0};
        return now;
    }
    static uint64_t Read() { return Now().load(); }
};

/// A timer provider driven by the test: Advance moves the fake clock forward and runs every
/// timer that falls due on the way, at its due time, in time order.
class CFakeTimerProvider : public Orvex::System::ITimerProvider
{
public:
    struct CEntry
    {
        Orvex::Core::ICommand* command;
        int period;
        int64_t due;
    };

    bool AddTimer(int periodMs, Orvex::Core::ICommand* command) override
    {
        RemoveEntries(command);
        m_entries.push_back({command, periodMs, CFakeClock::GetMilliseconds() + periodMs});
        return true;
    }

    void RemoveTimer(Orvex::Core::ICommand*& command, bool deleteCommand) override
    {
        RemoveEntries(command);
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }

    /// Runs the timers due within the next ms milliseconds.
    void Advance(int64_t ms)
    {
        const int64_t end = CFakeClock::GetMilliseconds() + ms;
        for (;;)
        {
            auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                         [](const CEntry& a, const CEntry& b) { return a.due < b.due; });
            if (next == m_entries.end() || next->due > end)
                break;
            CFakeClock::SetMilliseconds(next->due);
            next->due += next->period > 0 ? next->period : 1;
            next->command->Execute();
        }
        CFakeClock::SetMilliseconds(end);
    }

    int Count() const { return int(m_entries.size()); }
    /// The period of the command's timer, 0 when it has none.
    int PeriodOf(const Orvex::Core::ICommand* command) const
    {
        for (const CEntry& entry : m_entries)
            if (entry.command == command)
                return entry.period;
        return 0;
    }
    const std::vector<CEntry>& Entries() const { return m_entries; }

private:
    void RemoveEntries(const Orvex::Core::ICommand* command)
    {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [command](const CEntry& e) { return e.command == command; }),
                        m_entries.end());
    }

    std::vector<CEntry> m_entries;
};

} // namespace OrvexTest
