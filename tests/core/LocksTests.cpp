/*
 * Exercises the critical section, the scoped lock and two kinds of event, first on one thread and
 * then across several. CEvent stays signalled until Reset, while CWaitableEvent gives its signal
 * to a single wait and then clears it. Threaded tests pause briefly to let a wrong release show
 * itself, and poll with Eventually for a release that must come. Threads are joined before their
 * test ends, since they refer to its local variables.
 */
#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"
#include "core/CEvent.h"
#include "core/CWaitableEvent.h"
#include "core/EventWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Orvex;
using Clock = std::chrono::steady_clock;

namespace {

// Uses the steady clock, so a change of the system time cannot distort a measurement; fractions of
// a millisecond are dropped.
long ElapsedMs(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// How long a poll waits for what another thread does: far above any loaded machine's delay.
const long kWatchdogMs = 30000;

// Polls until the condition holds or the watchdog's time has passed.
template <class F>
bool Eventually(F const& condition)
{
    auto const start = Clock::now();
    // The condition is asked before the time, so one that already holds returns at once without
    // sleeping.
    while (!condition())
    {
        if (ElapsedMs(start) > kWatchdogMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Never blocks; held is the number of Locks not yet matched by an Unlock.
class CCountingLock : public Core::ILock
{
public:
    void Lock() override { ++held; }
    void Unlock() override { --held; }
    int held = 0;
};

} // namespace

TEST(CCriticalSectionThreads, IsTakenAgainByItsHolderAndFreedOnlyAfterAsManyUnlocks)
{
    System::CCriticalSection section;
    section.Lock();
    section.Lock(); // must not block
    std::atomic<bool> taken{false};
    // Has to block here, since the section is held twice by the main thread.
    std::thread other([&] {
        section.Lock();
        taken = true;
        section.Unlock();
    });
    section.Unlock();
    // Gives the other thread time to get in if a single Unlock were enough. A slow thread can hide
    // such an error but cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken) << "one Unlock of two released the section";
    section.Unlock();
    EXPECT_TRUE(Eventually([&] { return taken.load(); }));
    other.join();
}

TEST(CAutoLock, ReleasesItsLockWhenTheBlockIsLeftByAnException)
{
    CCountingLock lock;
    try
    {
        // Unwinding destroys hold before the handler runs, which brings the count from 1 back to
        // 0.
        Core::CAutoLock hold(lock);
        EXPECT_EQ(lock.held, 1);
        throw std::runtime_error("leave");
    }
    catch (std::runtime_error const&)
    {
    }
    EXPECT_EQ(lock.held, 0);
}

TEST(EventWait, DeadlineAddsTheWaitToTheTimeOfDayAndCarriesNanosecondsOnce)
{
    struct Row
    {
        long seconds, microseconds;
        int ms;
        long deadlineSeconds, deadlineNanoseconds;
    };
    // The first row gives 700000000 + 500000000 = 1200000000 ns, so one second is carried: 100 + 1
    // + 1 = 102, with 200000000 ns left. A sum of exactly 1000000000 must carry too, as in the row
    // with 500000 and 500. The largest sum, 999999000 + 999000000, stays below two seconds, so a
    // single carry is enough.
    Row const rows[] = {
        {100, 700000, 1500, 102, 200000000}, {100, 0, 0, 100, 0},
        {100, 250000, 0, 100, 250000000},    {100, 0, 1000, 101, 0},
        {100, 500000, 500, 101, 0},          {100, 999999, 999, 101, 998999000},
        {100, 1, 61999, 161, 999001000},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.seconds << " s " << row.microseconds << " us + " << row.ms << " ms");
        timespec const deadline = System::ComputeWaitDeadline(row.seconds, row.microseconds, row.ms);
        EXPECT_EQ(deadline.tv_sec, row.deadlineSeconds);
        EXPECT_EQ(deadline.tv_nsec, row.deadlineNanoseconds);
    }
}

TEST(CEvent, StaysSignalledForEveryWaitUntilReset)
{
    System::CEvent event(true);
    // A wait of -1 has no deadline. It leaves the signal in place, so the waits after it succeed
    // as well.
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.Wait(0));
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Wait(0));
}

// Both kinds: a wait of 0 only looks, a timed wait that nobody ends returns at its deadline.
template <class E>
void CheckTimedWaitsOnAnUnsignalledEvent()
{
    E event(false);
    EXPECT_FALSE(event.Wait(0));

    // A load only lengthens the wait, so only its lower end is checked; the deadline's units
    // are pinned by the deadline table above.
    auto const start = Clock::now();
    EXPECT_FALSE(event.Wait(120));
    // One millisecond below the requested 120, because ElapsedMs drops fractions: 119.9 reads as
    // 119.
    EXPECT_GE(ElapsedMs(start), 119);
}

TEST(CEvent, TimedWaitsReturnAtTheirDeadlineWhenNotSignalled) { CheckTimedWaitsOnAnUnsignalledEvent<System::CEvent>(); }

TEST(CWaitableEvent, TimedWaitsReturnAtTheirDeadlineWhenNotSignalled)
{
    CheckTimedWaitsOnAnUnsignalledEvent<System::CWaitableEvent>();
}

TEST(CWaitableEvent, SetsWithoutAWaiterCollapseIntoOneReleasedWait)
{
    // Signals are not counted: two Sets leave one signal, which the first Wait uses up.
    System::CWaitableEvent event(false);
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_FALSE(event.Wait(0)) << "the second Set was not absorbed by the first";
}

TEST(CWaitableEvent, ConstructedSignalledReleasesOneWait)
{
    // The initial state acts like one earlier Set, good for a single wait.
    System::CWaitableEvent event(true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(CEventThreads, SetReleasesEveryWaiter)
{
    System::CEvent event(false);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (event.Wait(-1))
                ++released;
        });
    // Lets the waiters reach Wait. One that arrives after the Set is still released, because the
    // signal stays.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(released, 0);
    event.Set();
    EXPECT_TRUE(Eventually([&] { return released == 3; }));
    for (auto& waiter : waiters)
        waiter.join();
}

TEST(CWaitableEventThreads, EachSetReleasesExactlyOneWaiter)
{
    System::CWaitableEvent event(false);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            if (event.Wait(-1))
                ++released;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.Set();
    // Accepts more than one, so a double release ends the poll and is then reported by the exact
    // check after the pause.
    EXPECT_TRUE(Eventually([&] { return released >= 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(released, 1) << "one Set released both waiters";
    // Also needed for the joins: without it the second waiter would block forever.
    event.Set();
    EXPECT_TRUE(Eventually([&] { return released == 2; }));
    for (auto& waiter : waiters)
        waiter.join();
}

TEST(CWaitableEventThreads, TimedWaitEndsWhenSetAndConsumesTheSignal)
{
    System::CWaitableEvent event(false);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        event.Set();
    });
    // A wait that reached its deadline would answer false: true says the Set ended it.
    EXPECT_TRUE(event.Wait(2 * kWatchdogMs));
    // The timed wait has used up the signal, so a look finds nothing.
    EXPECT_FALSE(event.Wait(0));
    setter.join();
}

// The message loop signals a stack event that its waiter destroys as soon as Wait returns.
TEST(CEventThreads, MayBeDestroyedByItsWaiterAsSoonAsWaitReturns)
{
    // Repeated because the overlap of Set and destruction depends on thread timing.
    for (int i = 0; i < 50; ++i)
    {
        // Declared outside the inner block so that the event is destroyed before the join,
        // possibly while the setter is still returning from Set.
        std::thread setter;
        {
            System::CEvent done(false);
            setter = std::thread([&done] { done.Set(); });
            done.Wait(-1);
        }
        setter.join();
    }
}
