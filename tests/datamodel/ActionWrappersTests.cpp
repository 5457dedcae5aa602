/*
 * Tests two adapters that present a member function of a target object as an action with an
 * enabled state. TActionWrapper runs the member on the caller's thread, while
 * TConstAsyncActionWrapper posts it to an invoker. Optional member pointers connect the enabled
 * state to the target: a getter to read it, a setter to change it (synchronous wrapper only) and
 * an event to relay. Target counts its calls and notifications, so the tests can tell which route
 * a change took.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <pthread.h>

#include "MTProxyTestSupport.h"
#include "core/CEventProvider.h"
#include "core/CMessageLoop.h"
#include "core/CWaitableEvent.h"
#include "datamodel/TActionWrapper.h"
#include "datamodel/TConstAsyncActionWrapper.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFunctionCommand;
using OrvexTest::CQueueInvoker;

namespace {

class Counter : public Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

/// A target with a member to run, an enabled flag, its setter and its own event.
class Target
{
public:
    void Run()
    {
        ++runs;
        // Remembers the executing thread, so a test can tell a direct call from one made on the
        // invoker's thread.
        thread = pthread_self();
    }
    bool Enabled() const { return enabled; }
    /// Notifies its own event on a change.
    void SetEnabled(bool value)
    {
        // Calls are counted before the equality check and notifications after it, so a redundant
        // call raises only the first counter.
        ++setterCalls;
        if (value == enabled)
            return;
        enabled = value;
        ++ownNotifications;
        event.Notify();
    }
    Core::IEventProvider& EnabledEvent() { return event; }

    // Atomic because the message-loop test increments it on the loop's thread while the test
    // thread reads it.
    std::atomic<int> runs{0};
    pthread_t thread{};
    bool enabled = true;
    int setterCalls = 0;
    int ownNotifications = 0;
    Core::CEventProvider event;
};

using Wrapper = TActionWrapper<Target>;
using AsyncWrapper = TConstAsyncActionWrapper<Target>;

TEST(TActionWrapper, WithoutAGetterReportsTheLastValueSetTrueAtFirstAndNotifiesOnlyChanges)
{
    Target target;
    // With no getter, setter or event the wrapper keeps the enabled state itself, starting at
    // true.
    Wrapper action(&target, &Target::Run);
    Counter listener;
    action.GetEnabledChangedEvent().Connect(&listener);
    EXPECT_TRUE(action.IsEnabled());

    action.SetEnabled(true);
    EXPECT_EQ(listener.count, 0) << "the cached value notifies nothing";
    action.SetEnabled(false);
    // The repeated false equals the cached state, so the listener's count stays at 1.
    action.SetEnabled(false);
    EXPECT_FALSE(action.IsEnabled());
    EXPECT_EQ(listener.count, 1);
    action.SetEnabled(true);
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_EQ(listener.count, 2);

    action.Execute();
    EXPECT_EQ(target.runs, 1);
    EXPECT_TRUE(pthread_equal(target.thread, pthread_self())) << "runs on the caller's thread";
    EXPECT_STREQ(action.GetInfo().GetName(), "");
    // GetActionInfo gives writable access to the same description that GetInfo shows.
    action.GetActionInfo().SetName("About");
    EXPECT_STREQ(action.GetInfo().GetName(), "About");
}

TEST(TActionWrapper, AChangeReachesTheListenersOnceEitherFromTheWrapperOrThroughTheTargetsOwnEvent)
{
    struct Row
    {
        char const* name;
        bool getter;
        bool setter;
        bool eventGetter;
        int setterCalls;
        int ownNotifications; // what the relay passes on
    };
    // The listener must hear one change in all these rows. With a setter but no event the wrapper
    // has to notify by itself, since nothing relays the target's notification. With both, the
    // target's event already arrives through the relay, and a further notification by the wrapper
    // would make the count 2. With an event but no setter the target is never told, so the wrapper
    // notifies again.
    Row const rows[] = {
        {"nothing of the target's", false, false, false, 0, 0},
        {"a setter", false, true, false, 1, 1},
        {"an event", false, false, true, 0, 0},
        {"a setter and an event: through the relay only", false, true, true, 1, 1},
        {"getter, setter and event", true, true, true, 1, 1},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.name);
        Target target;
        // A null member pointer switches off that link to the target, so one constructor call
        // covers all the combinations.
        Wrapper action(&target, &Target::Run, row.getter ? &Target::Enabled : nullptr,
                       row.setter ? &Target::SetEnabled : nullptr, row.eventGetter ? &Target::EnabledEvent : nullptr);
        Counter listener;
        action.GetEnabledChangedEvent().Connect(&listener);
        action.SetEnabled(false);
        EXPECT_EQ(listener.count, 1);
        EXPECT_EQ(target.setterCalls, row.setterCalls);
        EXPECT_EQ(target.ownNotifications, row.ownNotifications);
        EXPECT_FALSE(action.IsEnabled());
    }
}

TEST(TActionWrapper, WithAGetterFollowsTheTargetAndItsEventsReachTheListenersUntilTheWrapperGoes)
{
    Target target;
    Counter listener;
    {
        // The missing setter does not matter here, because the test changes the target directly
        // and the wrapper only follows. Target and listener sit outside the block so that they
        // outlive the wrapper.
        Wrapper action(&target, &Target::Run, &Target::Enabled, nullptr, &Target::EnabledEvent);
        action.GetEnabledChangedEvent().Connect(&listener);
        target.SetEnabled(false);
        EXPECT_FALSE(action.IsEnabled());
        EXPECT_EQ(listener.count, 1);
        target.SetEnabled(true);
        EXPECT_TRUE(action.IsEnabled());
        EXPECT_EQ(listener.count, 2);
    }
    // The relay left the target's event with the wrapper: this must reach no freed listener.
    target.SetEnabled(false);
    EXPECT_EQ(listener.count, 2);
}

TEST(TConstAsyncActionWrapper, ExecuteQueuesTheMemberOnTheInvokerAndReturnsBeforeItRuns)
{
    Target target;
    CQueueInvoker invoker;
    AsyncWrapper action(&target, &Target::Run, &invoker);
    EXPECT_TRUE(action.IsEnabled()) << "always enabled without a getter";
    // Without a getter the wrapper has no view of the target's flag, so disabling the target
    // changes nothing here.
    target.SetEnabled(false);
    EXPECT_TRUE(action.IsEnabled());

    action.Execute();
    // Two executions queue two calls; they are not merged into one.
    action.Execute();
    EXPECT_EQ(target.runs, 0);
    EXPECT_EQ(invoker.Posted(), 2);
    EXPECT_EQ(invoker.Run(), 2);
    EXPECT_EQ(target.runs, 2);
}

TEST(TConstAsyncActionWrapper, WithAGetterAndAnEventFollowsTheTarget)
{
    Target target;
    CQueueInvoker invoker;
    // The getter answers IsEnabled at the time of the call, and the event getter lets the wrapper
    // pass the target's notifications on to its own listeners.
    AsyncWrapper action(&target, &Target::Run, &invoker, &Target::Enabled, &Target::EnabledEvent);
    Counter listener;
    action.GetEnabledChangedEvent().Connect(&listener);
    target.SetEnabled(false);
    EXPECT_FALSE(action.IsEnabled());
    EXPECT_EQ(listener.count, 1);
    target.SetEnabled(true);
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_EQ(listener.count, 2);
}

TEST(TConstAsyncActionWrapper, ACallStillQueuedWhenTheWrapperIsDestroyedRunsNothing)
{
    Target target;
    CQueueInvoker invoker;
    // Held by pointer so that the wrapper can be destroyed while the invoker still has its two
    // calls queued.
    auto action = std::make_unique<AsyncWrapper>(&target, &Target::Run, &invoker);
    action->Execute();
    action->Execute();
    action.reset();
    // The queued commands outlive the wrapper, so they must notice that it is gone and skip the
    // member: two commands run, yet the target counts none.
    EXPECT_EQ(invoker.Run(), 2) << "the invoker still runs (and frees) what it was given";
    EXPECT_EQ(target.runs, 0);
}

TEST(TConstAsyncActionWrapperThreads, TheQueuedMemberRunsOnTheInvokersThread)
{
    System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    System::CWaitableEvent release(false), ran(false);
    // Posted as not owned, so it lives on this stack frame and must stay there until the loop has
    // finished with it. The timeout keeps a failed test from blocking the loop forever.
    CFunctionCommand hold([&] { release.Wait(5000); });
    loop.Post(&hold, false); // keeps the loop busy until the test has checked

    Target target;
    {
        AsyncWrapper action(&target, &Target::Run, &loop);
        action.Execute();
        // The loop's thread is still inside the hold command, so this check cannot race with the
        // member.
        EXPECT_EQ(target.runs, 0) << "returned before the member ran";
        // Queued behind the action, so once it signals, the member has already run.
        CFunctionCommand done([&] { ran.Set(); });
        loop.Post(&done, false);
        release.Set();
        // Waiting inside the block matters: leaving it destroys the wrapper, and a call still
        // queued at that point would run nothing.
        ASSERT_TRUE(ran.Wait(5000));
    }
    EXPECT_EQ(target.runs, 1);
    EXPECT_FALSE(pthread_equal(target.thread, pthread_self()));
    loop.Stop();
}

} // namespace
