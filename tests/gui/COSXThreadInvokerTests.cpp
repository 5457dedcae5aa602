/*
 * Checks that commands handed to an invoker run on the thread it is bound to, with Invoke waiting
 * for the run and Post only queueing it. A probe command counts its runs and its deletion in
 * counters owned by the test, so ownership can be checked after the probe itself is gone. Delivery
 * depends on the target's run loop: when the target is the test's own thread, the test has to pump
 * that loop before it joins a worker blocked in Invoke. Other tests use a worker that pumps its
 * own loop, so the test thread may block.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/ICommand.h"
#include "gui/osx/COSXThreadInvoker.h"
#include "platform/foundation/Foundation.h"

using namespace Orvex;
using Orvex::GUI::COSXThreadInvoker;

namespace {

NSThread* CurrentThread()
{
    return static_cast<NSThread*>(objc_msgSend<id>(objc_getClass("NSThread"), sel_registerName("currentThread")));
}

// Pumps the calling thread's loop until done() or the deadline.
bool RunLoopUntil(std::function<bool()> const& done, double seconds = 30.0)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds gives true without a
    // pass of the loop, even with no time left.
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Returning after one handled source lets done() be tested between deliveries. The 0.01 s
        // limit matters when another thread changes the condition, since that need not wake this
        // loop.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, true);
    }
    return true;
}

// Lets callback objects still queued on this thread's loop arrive and release themselves.
void DrainLoop() { CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false); }

// Records its runs and its deletion.
class CProbe : public virtual Core::ICommand
{
public:
    // The counters are held by reference and pointer, so they must outlive the probe; tests
    // declare them first for that reason. A null deletions pointer means the deletion is not
    // counted.
    explicit CProbe(std::atomic<int>& runs, std::atomic<int>* deletions = nullptr,
                    std::function<void()> action = nullptr)
        : runs(runs), deletions(deletions), action(std::move(action))
    {
    }
    ~CProbe() override
    {
        if (deletions)
            ++*deletions;
    }
    void Execute() override
    {
        // The thread is stored before the count rises, so whoever sees the new count also sees the
        // thread. The action comes last because it may destroy the invoker or post again, and the
        // run is already recorded by then.
        thread = CurrentThread();
        ++runs;
        if (action)
            action();
    }
    std::atomic<NSThread*> thread{nullptr};

private:
    std::atomic<int>& runs;
    std::atomic<int>* deletions;
    std::function<void()> action;
};

TEST(COSXThreadInvoker, InvokeOnTheTargetThreadRunsTheCommandBeforeReturning)
{
    COSXThreadInvoker invoker(CurrentThread());
    std::atomic<int> runs{0};
    CProbe probe(runs);
    // No loop is pumped here, so a count of 1 straight afterwards shows a direct call, not a
    // queued one. The probe is on the stack, hence false for ownership.
    EXPECT_TRUE(invoker.Invoke(&probe, false));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(probe.thread.load(), CurrentThread());
}

TEST(COSXThreadInvoker, PostQueuesTheCommandForTheNextRunOfTheLoopAndDeletesItThere)
{
    auto invoker = std::make_unique<COSXThreadInvoker>(CurrentThread());
    std::atomic<int> runs{0}, deletions{0};
    EXPECT_TRUE(invoker->Post(new CProbe(runs, &deletions), true));
    EXPECT_EQ(runs, 0);
    // With true as the last argument the loop returns as soon as it has handled a source, and this
    // result tells that apart from the 1 s running out.
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0, true), kCFRunLoopRunHandledSource);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletions, 1);
}

TEST(COSXThreadInvoker, InvokeFromAnotherThreadRunsOnTheTargetThreadAndReturnsAfterIt)
{
    COSXThreadInvoker invoker(CurrentThread());
    std::atomic<int> runs{0};
    CProbe probe(runs);
    std::atomic<bool> accepted{false}, returned{false};
    std::atomic<int> runsWhenReturned{-1};
    std::thread worker([&] {
        accepted = invoker.Invoke(&probe, false);
        // The count is copied on the worker right after Invoke returns; read later by the test
        // thread, it could not show that Invoke had waited. The flag is set last, so both results
        // are stored once the test thread sees it.
        runsWhenReturned = runs.load();
        returned = true;
    });
    // Pumping must come before the join: the worker sits in Invoke until this loop delivers the
    // command, so joining first would deadlock.
    EXPECT_TRUE(RunLoopUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(runsWhenReturned, 1);
    EXPECT_EQ(probe.thread.load(), CurrentThread());
}

TEST(COSXThreadInvoker, PostFromAnotherThreadReturnsAtOnceAndRunsLaterOnTheTargetThread)
{
    COSXThreadInvoker invoker(CurrentThread());
    std::atomic<int> runs{0}, deletions{0};
    // An owned probe is deleted after delivery, so its thread field can't be read afterwards; the
    // action copies the thread out instead.
    std::atomic<NSThread*> ranOn{nullptr};
    std::thread worker([&] { invoker.Post(new CProbe(runs, &deletions, [&] { ranOn = CurrentThread(); }), true); });
    // Here the join comes before any pumping, which would hang if Post waited for the run.
    worker.join();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(RunLoopUntil([&] { return deletions == 1; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn.load(), CurrentThread());
}

TEST(COSXThreadInvoker, WithoutAThreadEveryCommandIsRefusedAndOwnedOnesAreDeleted)
{
    // Allocated through the runtime and owned by the test until the release at the end. It is a
    // real object of the wrong class, so the refusal can't rest on a null check alone.
    id notAThread = objc_msgSend<id>(objc_getClass("NSObject"), sel_registerName("alloc"));
    COSXThreadInvoker none(nullptr);
    COSXThreadInvoker wrongKind(static_cast<NSThread*>(notAThread));
    const struct
    {
        char const* what;
        COSXThreadInvoker* invoker;
        bool invoke;
        bool owned;
    } cases[] = {
        {"Invoke, owned, no thread", &none, true, true},
        {"Post, owned, no thread", &none, false, true},
        {"Invoke, not owned, no thread", &none, true, false},
        {"Post, not owned, no thread", &none, false, false},
        {"Post, owned, not a thread", &wrongKind, false, true},
        {"Invoke, not owned, not a thread", &wrongKind, true, false},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::atomic<int> runs{0}, deletions{0};
        auto* probe = new CProbe(runs, &deletions);
        bool const accepted = c.invoke ? c.invoker->Invoke(probe, c.owned) : c.invoker->Post(probe, c.owned);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(runs, 0);
        // Checked before the test's own delete below: a refused owned probe must already be gone
        // (1), a borrowed one must still exist (0).
        EXPECT_EQ(deletions, c.owned ? 1 : 0);
        if (!c.owned)
            delete probe;
    }
    EXPECT_FALSE(none.Post(nullptr, true));
    objc_msgSend(notAThread, sel_registerName("release"));
}

TEST(COSXThreadInvoker, PendingCommandsAreReleasedWithoutRunningWhenTheInvokerGoes)
{
    std::atomic<int> runs{0}, deletions{0};
    // Declared after the counters because its destructor, at the end of the test, still increments
    // deletions.
    CProbe kept(runs, &deletions);
    auto invoker = std::make_unique<COSXThreadInvoker>(CurrentThread());
    invoker->Post(new CProbe(runs, &deletions), true);
    invoker->Post(new CProbe(runs, &deletions), true);
    invoker->Post(&kept, false);
    // The loop has not run since the posts, so all three commands are pending when the invoker
    // goes.
    invoker.reset();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deletions, 2) << "owned ones deleted, the borrowed one left alone";
    // The three callback objects still arrive; they only release themselves (AddressSanitizer
    // reports them if they do not).
    DrainLoop();
    EXPECT_EQ(runs, 0);
}

TEST(COSXThreadInvoker, AfterReleasingPendingCallbacksTheInvokerTakesNewCommands)
{
    COSXThreadInvoker invoker(CurrentThread());
    std::atomic<int> runs{0}, deletions{0};
    invoker.Post(new CProbe(runs, &deletions), true);
    invoker.ReleasePendingCallbacks();
    invoker.Post(new CProbe(runs, &deletions), true);
    DrainLoop();
    EXPECT_EQ(runs, 1);
    // The first command was deleted unrun by the release and the second after its run: one run,
    // two deletions.
    EXPECT_EQ(deletions, 2);
}

TEST(COSXThreadInvoker, CommandMayUseItsOwnInvokerAgain)
{
    COSXThreadInvoker invoker(CurrentThread());
    std::atomic<int> runs{0}, innerRuns{0};
    CProbe inner(innerRuns);
    std::atomic<int> innerRunsDuringOuter{-1};
    CProbe outer(runs, nullptr, [&] {
        invoker.Invoke(&inner, false); // on the target thread: runs at once
        // Copied inside the outer command, to show that the nested Invoke ran at once and was not
        // queued behind it.
        innerRunsDuringOuter = innerRuns.load();
        invoker.Post(&inner, false);
    });
    invoker.Post(&outer, false);
    DrainLoop();
    EXPECT_EQ(innerRunsDuringOuter, 1);
    // The inner command was posted while the loop was delivering the outer one, so it may need a
    // further pass. The total of 2 is one Invoke plus one Post.
    DrainLoop();
    EXPECT_EQ(innerRuns, 2);
}

TEST(COSXThreadInvoker, CommandMayDestroyItsOwnInvoker)
{
    auto* invoker = new COSXThreadInvoker(CurrentThread());
    std::atomic<int> runs{0}, deletions{0};
    // The invoker is deleted in the middle of its own delivery, yet this command must still be
    // deleted after it returns, as the two deletions expected below show.
    invoker->Post(new CProbe(runs, &deletions, [&] { delete invoker; }), true);
    invoker->Post(new CProbe(runs, &deletions), true);
    DrainLoop();
    EXPECT_EQ(runs, 1) << "the second was released with the invoker";
    EXPECT_EQ(deletions, 2);
    DrainLoop();
}

// A worker thread that runs its own loop until told to finish, then drains it.
class CLoopThread
{
public:
    CLoopThread()
        : worker([this] {
              thread = CurrentThread();
              while (!finish)
                  CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
              DrainLoop();
          })
    {
        // Waits for the worker to publish itself, so that users of a constructed object never bind
        // an invoker to null.
        while (thread == nullptr)
            std::this_thread::yield();
    }
    ~CLoopThread()
    {
        finish = true;
        worker.join();
    }
    std::atomic<NSThread*> thread{nullptr};

private:
    std::atomic<bool> finish{false};
    // Declared last: members are initialised in order, and the worker reads both atomics as soon
    // as it starts.
    std::thread worker;
};

TEST(COSXThreadInvokerThreads, CommandsFromSeveralThreadsAllRunOnceOnTheTarget)
{
    COSXThreadInvoker invoker(CurrentThread());
    constexpr int kThreads = 3;
    constexpr int kEach = 50;
    std::atomic<int> runs{0}, deletions{0}, refused{0};
    std::atomic<int> ready{0};
    std::atomic<bool> wrongThread{false};
    NSThread* const main = CurrentThread();
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            // Start together, so that the first calls race to make the callback class.
            ++ready;
            while (ready < kThreads)
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
            {
                auto* probe = new CProbe(runs, &deletions, [&] {
                    if (CurrentThread() != main)
                        wrongThread = true;
                });
                // The offset by t staggers the waiting calls. Thread 0 invokes at i = 0, 5, 10 and
                // thread 1 at i = 4, 9, 14, so each thread makes 10 Invokes and 40 Posts.
                bool const ok = (i + t) % 5 == 0 ? invoker.Invoke(probe, true) : invoker.Post(probe, true);
                if (!ok)
                    ++refused;
            }
        });
    // Waits for 150 deletions, not runs, as deletion is the last thing a command does to the
    // counters. It precedes the joins because the workers' Invokes need this loop.
    EXPECT_TRUE(RunLoopUntil([&] { return deletions == kThreads * kEach; }));
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(runs, kThreads * kEach);
    EXPECT_FALSE(wrongThread);
}

TEST(COSXThreadInvokerThreads, ReleaseFromAnotherThreadRacesDeliveryWithoutLosingOrRepeatingACommand)
{
    constexpr int kCommands = 200;
    std::atomic<int> runs{0}, deletions{0};
    {
        CLoopThread target;
        // Declared after the target so that it is destroyed before the target's loop is drained
        // and joined.
        COSXThreadInvoker invoker(target.thread);
        for (int i = 0; i < kCommands; ++i)
        {
            invoker.Post(new CProbe(runs, &deletions), true);
            if (i == kCommands / 2)
                invoker.ReleasePendingCallbacks();
        }
        invoker.ReleasePendingCallbacks();
        // The invoker goes first; the target then delivers what is left to callbacks that
        // find nothing.
    }
    EXPECT_EQ(deletions, kCommands) << "each command deleted exactly once";
    // Only an upper bound: how many commands ran before a release caught them depends on timing,
    // while the deletions must come to 200 either way.
    EXPECT_LE(runs, kCommands);
}

TEST(COSXThreadInvokerThreads, InvokeToAWorkerLoopWaitsForIt)
{
    CLoopThread target;
    COSXThreadInvoker invoker(target.thread);
    std::atomic<int> runs{0};
    CProbe probe(runs);
    // This thread may block without pumping, since the worker runs the loop that delivers the
    // command.
    EXPECT_TRUE(invoker.Invoke(&probe, false));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(probe.thread.load(), target.thread.load());
}

TEST(COSXThreadInvokerThreads, SetThreadBindsUnbindsAndRebindsWhilePostsGoOn)
{
    CLoopThread worker;
    COSXThreadInvoker invoker(nullptr);
    std::atomic<int> runs{0}, deletions{0};
    EXPECT_FALSE(invoker.Post(new CProbe(runs, &deletions), true)) << "unbound at first";
    EXPECT_EQ(deletions, 1);

    invoker.SetThread(worker.thread);
    CProbe there(runs);
    EXPECT_TRUE(invoker.Invoke(&there, false));
    EXPECT_EQ(there.thread.load(), worker.thread.load());
    invoker.SetThread(nullptr);
    // The refused Invoke adds no run, so the two accepted ones around it leave runs at 2 for the
    // sum at the end.
    EXPECT_FALSE(invoker.Invoke(&there, false));
    invoker.SetThread(CurrentThread());
    CProbe here(runs);
    EXPECT_TRUE(invoker.Invoke(&here, false));
    EXPECT_EQ(here.thread.load(), CurrentThread());

    // Posts from a second thread while this one rebinds the invoker back and forth: each command
    // is either refused (and deleted) or delivered to one of the two threads, exactly once.
    constexpr int kPosts = 300;
    std::atomic<int> accepted{0};
    std::atomic<bool> posting{true};
    std::thread poster([&] {
        for (int i = 0; i < kPosts; ++i)
            if (invoker.Post(new CProbe(runs, &deletions), true))
                ++accepted;
        posting = false;
    });
    NSThread* const targets[] = {worker.thread, nullptr, CurrentThread()};
    // Nothing pumps this thread's loop during the rebinding, so commands accepted for it stay
    // queued until the wait below. Rebinding must not drop them.
    for (int i = 0; posting; ++i)
        invoker.SetThread(targets[i % 3]);
    poster.join();
    invoker.SetThread(CurrentThread());
    EXPECT_TRUE(RunLoopUntil([&] { return deletions == 1 + kPosts; }));
    // The 301 deletions are the first refused command plus the 300 posts. If 210 posts were
    // accepted, runs would be 212 and the other 90 were deleted unrun.
    EXPECT_EQ(runs, 2 + accepted.load()) << "every accepted command ran once, wherever it went";
}

} // namespace
