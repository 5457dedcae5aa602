/*
 * Checks a serializer that collects posted commands and runs them as a batch when its timer ticks,
 * while Invoke bypasses the queue. A fake provider takes the place of the timer, so a test decides
 * when a batch runs and can inspect which timers were added or removed. The tests also fix who
 * deletes a command, and what happens to the queue on Clear, Stop and destruction.
 */
#include "core/CThreadInvokerSerializer.h"

#include "tests/core/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;
using namespace OrvexTest;
using System::CThreadInvokerSerializer;

// The batches are driven by hand through a fake provider: no test here starts a thread.

TEST(CThreadInvokerSerializer, RunsPostedCommandsInOrderInTheNextBatch)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CThreadInvokerSerializer serializer(&invoker, &provider, 50);
    std::vector<std::string> ran;
    std::atomic<bool> ownedDestroyed{false};
    CFunctionCommand a([&] { ran.push_back("a"); });
    serializer.Post(&a, false);
    serializer.Post(new CFunctionCommand([&] { ran.push_back("b"); }, &ownedDestroyed), true);
    // This command posts another while the batch is running, and the new one is expected within
    // the same tick, after those already queued.
    CFunctionCommand c([&] {
        ran.push_back("c");
        serializer.Post(new CFunctionCommand([&] { ran.push_back("posted by c"); }), true);
    });
    serializer.Post(&c, false);
    EXPECT_EQ(provider.Count(), 0u); // not started: posts accumulate

    serializer.Start();
    EXPECT_EQ(provider.OnlyPeriod(), 50);
    provider.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "posted by c"}));
    // The command posted with true belongs to the serializer and is gone after its run; the ones
    // posted with false live on the test's stack.
    EXPECT_TRUE(ownedDestroyed);

    provider.Tick(); // an empty batch
    EXPECT_EQ(ran.size(), 4u);
}

TEST(CThreadInvokerSerializer, InvokeGoesStraightToTheUnderlyingInvoker)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CThreadInvokerSerializer serializer(&invoker, &provider, 50);
    CCountingCommand command;
    EXPECT_TRUE(serializer.Invoke(&command, false));
    EXPECT_EQ(command.runs, 1);
    serializer.Start();
    EXPECT_TRUE(serializer.Invoke(&command, false));
    EXPECT_EQ(command.runs, 2);
    // Both calls reached the underlying invoker, one before Start and one after it, so Invoke does
    // not depend on the timer.
    EXPECT_EQ(invoker.invoked, 2);
}

TEST(CThreadInvokerSerializer, RefreshTimeIsOnlyStoredWhileStopped)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CThreadInvokerSerializer serializer(&invoker, &provider, 50);
    serializer.SetRefreshTime(80);
    EXPECT_EQ(serializer.GetRefreshTime(), 80);
    EXPECT_TRUE(provider.TakeCalls().empty());

    serializer.Start();
    // Discards the calls recorded by Start, so that the next checks see those of SetRefreshTime
    // alone.
    provider.TakeCalls();
    serializer.SetRefreshTime(80);
    EXPECT_TRUE(provider.TakeCalls().empty());
    serializer.SetRefreshTime(20);
    // Setting the same period again touches nothing; a new period removes the old timer before
    // adding its replacement, so a single timer remains.
    EXPECT_EQ(provider.TakeCalls(), (std::vector<std::string>{"remove", "add 20"}));
    EXPECT_EQ(provider.OnlyPeriod(), 20);
}

TEST(CThreadInvokerSerializer, ClearAndDestructionDropQueuedCommandsUnrun)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    std::atomic<bool> firstDestroyed{false}, secondDestroyed{false};
    // Declared outside the block so that it outlives the serializer, which must neither run nor
    // delete it.
    CCountingCommand borrowed;
    {
        CThreadInvokerSerializer serializer(&invoker, &provider, 50);
        serializer.Post(new CCountingCommand(&firstDestroyed), true);
        serializer.Post(&borrowed, false);
        serializer.Clear();
        // Clear deletes an owned command at once, without waiting for a tick.
        EXPECT_TRUE(firstDestroyed);
        serializer.Start();
        provider.Tick();
        EXPECT_EQ(borrowed.runs, 0);

        serializer.Post(new CCountingCommand(&secondDestroyed), true);
        // Destroyed while started: it leaves no timer behind on the provider.
    }
    // The command still queued at destruction is deleted too, and the empty provider shows that
    // the timer was withdrawn.
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(provider.Count(), 0u);
}

TEST(CThreadInvokerSerializer, StoppedSerializerRunsNothingOnALateTick)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CThreadInvokerSerializer serializer(&invoker, &provider, 50);
    serializer.Start();
    // Keeps the command registered with the provider, so that it can be executed after Stop like a
    // tick that was already on its way.
    ICommand* batch = provider.Only();
    serializer.Stop();
    EXPECT_EQ(provider.Count(), 0u);
    CCountingCommand command;
    serializer.Post(&command, false);
    batch->Execute();
    EXPECT_EQ(command.runs, 0);
    // The late tick left the queued command in place, so it runs after the restart.
    serializer.Start();
    provider.Tick();
    EXPECT_EQ(command.runs, 1);
}
