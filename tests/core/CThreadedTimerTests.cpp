/*
 * Checks a timer that ticks on its own thread but hands its clients' calls to an invoker, so that
 * they run where the invoker is pumped. Posts pile up in the queueing invoker until the test calls
 * RunPosted, which lets it separate a tick from the client call it causes. The tests cover
 * switching the timer on and off, and destroying it while posts are still waiting.
 */
#include "core/CThreadedTimer.h"
#include "core/TCommand.h"

#include "tests/core/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Orvex;
using namespace OrvexTest;
using System::CThreadedTimer;

// The timer thread is real and runs on the real clock; the "GUI thread" is the test itself,
// pumping a queueing invoker.

namespace {

class CEnabledLog
{
public:
    explicit CEnabledLog(CThreadedTimer& timer) : timer(timer), listener(this, &CEnabledLog::Changed)
    {
        timer.GetEnabledChangedEvent().Connect(&listener);
    }
    // The listener is a member of this log, so it must be disconnected before it goes away; the
    // timer has to outlive the log.
    ~CEnabledLog() { timer.GetEnabledChangedEvent().Disconnect(&listener); }
    void Changed() { seen.push_back(timer.IsEnabled()); }

    CThreadedTimer& timer;
    Core::TCommand<CEnabledLog> listener;
    std::vector<bool> seen;
};

} // namespace

TEST(CThreadedTimer, CreatedDisabledTicksOnlyOnceEnabledAndRunsClientsThroughTheInvoker)
{
    CQueueingInvoker invoker;
    CThreadedTimer timer(&invoker, false);
    CEnabledLog log(timer);
    CCountingCommand client;
    timer.AddTimer(5, &client);
    // Gives a wrongly running thread time to post something before the count is checked.
    Pause();
    EXPECT_EQ(invoker.PostedCount(), 0u);
    EXPECT_FALSE(timer.IsEnabled());

    timer.SetEnabled(true);
    // Enabling twice notifies once, as the recorded states of one true and one false show below.
    timer.SetEnabled(true);
    ASSERT_TRUE(Eventually([&] { return invoker.PostedCount() >= 1; }));
    invoker.RunPosted();
    EXPECT_GE(client.runs, 1);

    timer.SetEnabled(false);
    // Runs the posts queued before the timer was disabled, so that the count taken next is final.
    invoker.RunPosted();
    int runs = client.runs;
    Pause();
    EXPECT_EQ(invoker.RunPosted(), 0);
    EXPECT_EQ(client.runs, runs);
    EXPECT_EQ(log.seen, (std::vector<bool>{true, false}));

    ICommand* removed = &client;
    timer.RemoveTimer(removed, false);
}

TEST(CThreadedTimer, DestroyingAnEnabledTimerLeavesNoTickAndNoClientCallBehind)
{
    CQueueingInvoker invoker;
    std::vector<std::unique_ptr<CCountingCommand>> clients;
    for (int i = 0; i < 4; ++i)
        clients.push_back(std::make_unique<CCountingCommand>());
    {
        CThreadedTimer timer(&invoker, true);
        for (auto& client : clients)
            timer.AddTimer(0, client.get()); // ticks at every pass of the loop
        // Waits for posts without running them, so the timer is destroyed while client calls are
        // still pending.
        ASSERT_TRUE(Eventually([&] { return invoker.PostedCount() >= clients.size(); }));
        // Destroyed while its thread ticks and with posts on their way.
    }
    // The posts outlive the timer and can still be run, but they must no longer reach the clients.
    EXPECT_GE(invoker.RunPosted(), int(clients.size()));
    for (auto& client : clients)
        EXPECT_EQ(client->runs, 0);
}
