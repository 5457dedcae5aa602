/*
 * Checks the thread wrapper, the thread that executes a command, and the watch that measures
 * elapsed time. The two thread tests start real threads and wait for them with -1 before reading
 * results. The watch test replaces the clock with a fake one, so its expected times are exact.
 */
#include "core/CCommandThread.h"
#include "core/CPreciseCPUWatch.h"
#include "core/CThread.h"

#include "tests/core/TimerTestSupport.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace OrvexTest;

namespace {

struct CThreadProbe
{
    System::CThread* thread = nullptr;
    std::atomic<bool> ran{false};
    bool wasCurrent = false;

    static void Run(void* data)
    {
        auto* probe = static_cast<CThreadProbe*>(data);
        // The creator stores the handle after pthread_create returns: wait for it.
        Eventually([probe] { return probe->thread->HasThread(); });
        // Stored before ran is set; the test reads both after Wait, when the thread has finished.
        probe->wasCurrent = probe->thread->IsCurrentThread();
        probe->ran = true;
    }
};

} // namespace

TEST(CThread, RunsItsFunctionWithItsUserDataOnItsOwnThread)
{
    CThreadProbe probe;
    System::CThread thread(&CThreadProbe::Run, &probe, false);
    // Must be set before Start, because the new thread follows this pointer at once.
    probe.thread = &thread;
    EXPECT_FALSE(thread.IsCurrentThread());
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(thread.Wait(-1), 0);
    EXPECT_TRUE(probe.ran);
    EXPECT_TRUE(probe.wasCurrent);
}

TEST(CCommandThread, ExecutesItsCommandAndDeletesItWhenOwned)
{
    std::atomic<bool> destroyed{false};
    auto* command = new CCountingCommand(&destroyed);
    {
        System::CCommandThread thread(command, true, true);
        EXPECT_EQ(thread.Wait(-1), 0);
        // The command is still readable after Wait, since an owned command is deleted by the
        // thread object's destructor and not at the end of the run.
        EXPECT_EQ(command->runs, 1);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(CPreciseCPUWatch, MeasuresFromStartToNowOrToStop)
{
    FakeClock::Install(0);
    System::CPreciseCPUWatch watch;
    EXPECT_EQ(watch.GetElapsedTicks(), 0u);
    FakeClock::SetMs(10);
    watch.Start();
    // The fake clock counts nanoseconds, so 2500000 ticks are 2.5 ms.
    FakeClock::Now() += 2500000; // 2.5 ms
    EXPECT_EQ(watch.GetElapsedTicks(), 2500000u);
    EXPECT_DOUBLE_EQ(watch.GetElapsedMilliseconds(), 2.5);
    watch.Stop();
    FakeClock::Now() += 7000000;
    // Stop froze the end time, so the 7 ms added afterwards do not count.
    EXPECT_DOUBLE_EQ(watch.GetElapsedMilliseconds(), 2.5);
    watch.Stamp();
    EXPECT_EQ(watch.GetElapsedTicks(), 0u);
    // A negative duration is clamped to zero rather than wrapping to a huge unsigned count.
    EXPECT_EQ(watch.MillisecondsToTicks(-5), 0u);
    FakeClock::Remove();
}
