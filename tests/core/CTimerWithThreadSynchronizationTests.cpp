#include "core/CTimerWithThreadSynchronization.h"

#include "tests/core/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex;
using namespace OrvexTest;
using System::CTimerWithThreadSynchronization;

// Ticks come from a fake provider and posts wait in a queueing invoker, so the "GUI thread"
// is the test itself and nothing here starts a thread.

TEST(CTimerWithThreadSynchronization, DropsSixteenTicksWhilePostIsOutstandingThenPostsAgain)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CTimerWithThreadSynchronization timer(&provider, &invoker);
    CCountingCommand client;
    timer.AddTimer(20, &client);
    EXPECT_EQ(provider.OnlyPeriod(), 20);

    provider.Tick(); // posts
    EXPECT_EQ(invoker.PostedCount(), 1u);
    for (int i = 0; i < 16; ++i)
        provider.Tick(); // dropped: the post has not run
    EXPECT_EQ(invoker.PostedCount(), 1u);
    provider.Tick(); // the 17th posts anyway
    EXPECT_EQ(invoker.PostedCount(), 2u);

    EXPECT_EQ(invoker.RunPosted(), 2);
    EXPECT_EQ(client.runs, 2);
    provider.Tick(); // ready again: posts at once
    EXPECT_EQ(invoker.PostedCount(), 1u);
    invoker.RunPosted();
    EXPECT_EQ(client.runs, 3);
}

TEST(CTimerWithThreadSynchronization, APostThatArrivesAfterRemoveTimerRunsNothing)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CTimerWithThreadSynchronization timer(&provider, &invoker);
    std::atomic<bool> destroyed{false};
    ICommand* client = new CCountingCommand(&destroyed);
    timer.AddTimer(20, client);
    provider.Tick();
    timer.RemoveTimer(client, true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(provider.Count(), 0u); // the provider deleted the adapter
    EXPECT_EQ(invoker.RunPosted(), 1);
}

TEST(CTimerWithThreadSynchronization, AddingTheSameClientAgainChangesItsPeriodOnTheProvider)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CTimerWithThreadSynchronization timer(&provider, &invoker);
    CCountingCommand client;
    timer.AddTimer(100, &client);
    timer.AddTimer(50, &client);
    EXPECT_EQ(provider.OnlyPeriod(), 50);
    EXPECT_FALSE(timer.AddTimer(10, nullptr));
    EXPECT_EQ(provider.Count(), 1u);
}

TEST(CTimerWithThreadSynchronization, PostsStillOnTheirWayAfterDestructionRunNothing)
{
    CFakeTimerProvider provider;
    CQueueingInvoker invoker;
    CCountingCommand client;
    {
        CTimerWithThreadSynchronization timer(&provider, &invoker);
        timer.AddTimer(20, &client);
        provider.Tick();
        EXPECT_EQ(invoker.PostedCount(), 1u);
    }
    // The adapters were removed from the provider, which deleted them.
    EXPECT_EQ(provider.Count(), 0u);
    EXPECT_EQ(invoker.RunPosted(), 1);
    EXPECT_EQ(client.runs, 0);
}
