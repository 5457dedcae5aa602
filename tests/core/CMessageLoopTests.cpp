#include "core/CEvent.h"
#include "core/CMessageLoop.h"
#include "core/CMessageLoopThread.h"
#include "core/CTimerSerializer.h"
#include "core/TAsyncCommand.h"
#include "core/TSingletonInstance.h"

#include "tests/core/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Orvex;
using namespace OrvexTest;
using System::CEvent;
using System::CMessageLoop;

namespace {

/// A thread that calls Invoke on a loop, so that the test can wait until it is blocked in
/// there (its entry is then queued).
class CInvokingThread
{
public:
    CInvokingThread(CMessageLoop& loop, ICommand* command, bool owned)
        : thread([this, &loop, command, owned] {
              tid = pid_t(syscall(SYS_gettid));
              calling = true;
              result = loop.Invoke(command, owned);
              returned = true;
          })
    {
    }
    ~CInvokingThread() { Join(); }

    /// True once the thread sleeps inside Invoke, seen twice in a row (the queue entry is
    /// pushed before the wait).
    bool WaitUntilBlocked()
    {
        if (!Eventually([this] { return calling.load(); }))
            return false;
        int sleepingSeen = 0;
        return Eventually([&] {
            if (returned)
                return true;
            std::ifstream stat("/proc/self/task/" + std::to_string(tid.load()) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            size_t close = text.rfind(')');
            bool sleeping = close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
            sleepingSeen = sleeping ? sleepingSeen + 1 : 0;
            if (sleepingSeen < 2)
            {
                Pause(5);
                return false;
            }
            return true;
        });
    }

    /// Joins within five seconds; a thread still blocked then is left behind (detached) so
    /// that a faulty loop fails the test instead of hanging it.
    bool Join()
    {
        if (!thread.joinable())
            return returned;
        if (!Eventually([this] { return returned.load(); }))
        {
            thread.detach();
            return false;
        }
        thread.join();
        return true;
    }

    std::atomic<pid_t> tid{0};
    std::atomic<bool> calling{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    std::thread thread;
};

/// Appends names to a list that only the loop thread writes; the test reads it after a
/// hand-over (an event or a returned Invoke).
class COrderLog
{
public:
    ICommand* Command(std::string name)
    {
        commands.push_back(std::make_unique<CFunctionCommand>([this, name] { Add(name); }));
        return commands.back().get();
    }
    void Add(std::string const& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        names.push_back(name);
    }
    std::vector<std::string> Names()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return names;
    }

    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<CFunctionCommand>> commands;
};

/// Posts a command that sets an event and waits for it: everything posted before has run.
bool Flush(CMessageLoop& loop)
{
    auto done = std::make_shared<CEvent>(false);
    loop.Post(new CFunctionCommand([done] { done->Set(); }), true);
    return done->Wait(5000);
}

} // namespace

TEST(CMessageLoopThreads, InvokedCommandRunsBeforeThePostedOnesWhichKeepTheirOrder)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CEvent busy(false), release(false);
    COrderLog log;
    CFunctionCommand longCommand([&] {
        busy.Set();
        release.Wait(5000);
    });
    loop.Post(&longCommand, false);
    ASSERT_TRUE(busy.Wait(5000));
    loop.Post(log.Command("A"), false);
    loop.Post(log.Command("B"), false);
    loop.Post(log.Command("C"), false);
    CInvokingThread invoking(loop, log.Command("D"), false);
    ASSERT_TRUE(invoking.WaitUntilBlocked());
    release.Set();
    ASSERT_TRUE(invoking.Join());
    EXPECT_TRUE(invoking.result);
    ASSERT_TRUE(Flush(loop));
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"D", "A", "B", "C"}));
}

TEST(CMessageLoopThreads, InvokeFromTheLoopThreadRunsAtOnceAndDeletesOwnedCommands)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    COrderLog log;
    std::atomic<bool> innerDestroyed{false};
    bool deletedBeforeReturn = false;
    CFunctionCommand outer([&] {
        bool accepted = loop.Invoke(new CFunctionCommand([&] { log.Add("inner"); }, &innerDestroyed), true);
        deletedBeforeReturn = innerDestroyed;
        log.Add(accepted ? "outer after accepted invoke" : "outer after refused invoke");
    });
    EXPECT_TRUE(loop.Invoke(&outer, false));
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"inner", "outer after accepted invoke"}));
    EXPECT_TRUE(deletedBeforeReturn);
}

TEST(CMessageLoopThreads, DeletesPostedAndInvokedCommandsOnlyWhenOwned)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    for (bool owned : {false, true})
    {
        SCOPED_TRACE(owned);
        std::atomic<bool> postedDestroyed{false}, invokedDestroyed{false};
        auto* posted = new CCountingCommand(&postedDestroyed);
        auto* invoked = new CCountingCommand(&invokedDestroyed);
        EXPECT_TRUE(loop.Post(posted, owned));
        ASSERT_TRUE(Flush(loop));
        EXPECT_EQ(postedDestroyed.load(), owned);
        EXPECT_TRUE(loop.Invoke(invoked, owned));
        EXPECT_EQ(invokedDestroyed.load(), owned);
        if (!owned)
        {
            EXPECT_EQ(posted->runs, 1);
            EXPECT_EQ(invoked->runs, 1);
            delete posted;
            delete invoked;
        }
    }
}

namespace {

class CAsyncTarget
{
public:
    void Hit()
    {
        std::lock_guard<std::mutex> lock(mutex);
        threads.push_back(pthread_self());
    }
    std::vector<pthread_t> Threads()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return threads;
    }
    std::mutex mutex;
    std::vector<pthread_t> threads;
};

} // namespace

TEST(CMessageLoopThreads, AsyncCommandPostsItsCallOncePerExecution)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    pthread_t loopThread{};
    CFunctionCommand whoAmI([&] { loopThread = pthread_self(); });
    loop.Invoke(&whoAmI, false);

    CEvent busy(false), release(false);
    CFunctionCommand longCommand([&] {
        busy.Set();
        release.Wait(5000);
    });
    loop.Post(&longCommand, false);
    ASSERT_TRUE(busy.Wait(5000));

    CAsyncTarget target;
    System::TAsyncCommand<CAsyncTarget> async(&target, &CAsyncTarget::Hit, &loop);
    async.Execute(); // returns at once although the loop is busy
    async.Execute();
    EXPECT_TRUE(target.Threads().empty());
    release.Set();
    ASSERT_TRUE(Flush(loop));
    std::vector<pthread_t> threads = target.Threads();
    ASSERT_EQ(threads.size(), 2u);
    for (pthread_t thread : threads)
        EXPECT_TRUE(pthread_equal(thread, loopThread));
}

TEST(CMessageLoopThreads, StopFromALoopCommandEndsTheLoopAfterItAndStartResumesTheQueue)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> stopReturned{false};
    CFunctionCommand stopper([&] {
        loop.Stop(); // must not join its own thread
        stopReturned = true;
    });
    loop.Post(&stopper, false);
    ASSERT_TRUE(Eventually([&] { return stopReturned && !loop.IsRunning(); }));

    CCountingCommand queued;
    loop.Post(&queued, false);
    Pause();
    EXPECT_EQ(queued.runs, 0);

    ASSERT_TRUE(loop.Start());
    EXPECT_TRUE(loop.IsRunning());
    ASSERT_TRUE(Flush(loop));
    EXPECT_EQ(queued.runs, 1);
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
}

TEST(CMessageLoopThreads, DestroyingTheLoopReleasesAThreadBlockedInInvoke)
{
    auto loop = std::make_unique<CMessageLoop>(); // never started: Invoke blocks
    std::atomic<bool> destroyed{false};
    auto* command = new CCountingCommand(&destroyed);
    std::atomic<bool> posted{false};
    loop->Post(new CCountingCommand(&posted), true);
    CInvokingThread invoking(*loop, command, true);
    ASSERT_TRUE(invoking.WaitUntilBlocked());
    EXPECT_FALSE(invoking.returned);

    loop.reset();
    ASSERT_TRUE(invoking.Join());
    EXPECT_FALSE(invoking.result); // released with a failure, the command unrun and deleted
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(posted);
}

TEST(CMessageLoopThreads, InvokeOnAStoppedLoopRunsOnceTheLoopStarts)
{
    CMessageLoop loop;
    CCountingCommand command;
    CInvokingThread invoking(loop, &command, false);
    ASSERT_TRUE(invoking.WaitUntilBlocked());
    EXPECT_EQ(command.runs, 0);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(invoking.Join());
    EXPECT_TRUE(invoking.result);
    EXPECT_EQ(command.runs, 1);
}

// Timers run on a fake monotonic clock: the test sets the time and wakes the loop with an
// empty command, so the arithmetic is exact whatever the machine's load.
class CMessageLoopTimerThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeClock::Install(1000);
        ASSERT_TRUE(loop->Start());
    }
    void TearDown() override
    {
        loop.reset();
        FakeClock::Remove();
    }

    void SetTimeAndWake(uint64_t ms)
    {
        FakeClock::SetMs(ms);
        loop->Post(new CCountingCommand(), true);
    }

    /// A client that notes the fake time of each of its ticks.
    class CTickRecorder : public ICommand
    {
    public:
        void Execute() override
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                times.push_back(FakeClock::Ms());
                if (onTick)
                    onTick();
            }
            ++count;
        }
        std::vector<uint64_t> Times()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return times;
        }
        std::function<void()> onTick;
        std::atomic<int> count{0};
        std::mutex mutex;
        std::vector<uint64_t> times;
    };

    /// Stops the loop thread, so that no tick reaches a test's commands once they are gone.
    struct CStopOnExit
    {
        CMessageLoop& loop;
        ~CStopOnExit() { loop.Stop(); }
    };

    std::unique_ptr<CMessageLoop> loop = std::make_unique<CMessageLoop>();
};

TEST_F(CMessageLoopTimerThreads, TickIsDueOnePeriodAfterThePreviousTickStartedWithoutCatchUp)
{
    CTickRecorder timer;
    bool first = true;
    timer.onTick = [&] {
        if (first)
            FakeClock::Now() += 30 * 1000000u; // the first tick takes 30 ms
        first = false;
    };
    CStopOnExit stop{*loop}; // before the commands above go
    loop->AddTimer(100, &timer);

    struct Step
    {
        uint64_t timeMs;
        int ticksAfter;
    } const steps[] = {
        {1099, 0}, {1100, 1}, // one period after AddTimer
        {1199, 1}, {1200, 2}, // one period after the START of the 30 ms tick
        {1450, 3},            // 2.5 periods late: fires once
        {1549, 3}, {1550, 4}, // timed from the late tick
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.timeMs);
        SetTimeAndWake(step.timeMs);
        if (step.ticksAfter > timer.count)
        {
            EXPECT_TRUE(Eventually([&] { return timer.count >= step.ticksAfter; }));
        }
        Pause(); // a wrong implementation would tick (again) within this pause
        EXPECT_EQ(timer.count, step.ticksAfter);
    }
    EXPECT_EQ(timer.Times(), (std::vector<uint64_t>{1100, 1200, 1450, 1550}));
}

TEST_F(CMessageLoopTimerThreads, AddingTheSameCommandAgainKeepsOneTimerAtTheNewPeriod)
{
    CTickRecorder timer;
    CStopOnExit stop{*loop}; // before the commands above go
    loop->AddTimer(100, &timer);
    FakeClock::SetMs(1040);
    loop->AddTimer(50, &timer); // timed from here: due at 1090

    SetTimeAndWake(1089);
    Pause();
    EXPECT_EQ(timer.count, 0);
    SetTimeAndWake(1090);
    ASSERT_TRUE(Eventually([&] { return timer.count == 1; }));
    SetTimeAndWake(1140);
    ASSERT_TRUE(Eventually([&] { return timer.count == 2; }));
    Pause();
    EXPECT_EQ(timer.Times(), (std::vector<uint64_t>{1090, 1140}));
}

TEST_F(CMessageLoopTimerThreads, RemovingACommandThatWasNeverAddedDeletesItWhenAsked)
{
    std::atomic<bool> destroyed{false};
    ICommand* stranger = new CCountingCommand(&destroyed);
    loop->RemoveTimer(stranger, true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(stranger, nullptr);

    CCountingCommand kept;
    ICommand* borrowed = &kept;
    loop->RemoveTimer(borrowed, false);
    EXPECT_EQ(borrowed, &kept);
}

TEST_F(CMessageLoopTimerThreads, ATickMayRemoveAndDeleteItsOwnTimer)
{
    std::atomic<bool> destroyed{false};
    std::atomic<int> selfTicks{0};
    ICommand* self = nullptr;
    self = new CFunctionCommand(
        [&] {
            ++selfTicks;
            loop->RemoveTimer(self, true); // frees the command while it runs: its last act
        },
        &destroyed);
    CTickRecorder other;
    CStopOnExit stop{*loop}; // before the commands above go
    loop->AddTimer(100, self);
    loop->AddTimer(100, &other);

    SetTimeAndWake(1100);
    ASSERT_TRUE(Eventually([&] { return destroyed && other.count == 1; }));
    SetTimeAndWake(1200);
    ASSERT_TRUE(Eventually([&] { return other.count == 2; }));
    Pause();
    EXPECT_EQ(selfTicks, 1);
}

TEST_F(CMessageLoopTimerThreads, RemoveTimerFromAnotherThreadWaitsForTheRunningTick)
{
    CEvent inTick(false), release(false);
    CTickRecorder timer;
    timer.onTick = [&] {
        inTick.Set();
        release.Wait(5000);
    };
    CStopOnExit stop{*loop}; // before the commands above go
    loop->AddTimer(100, &timer);
    SetTimeAndWake(1100);
    ASSERT_TRUE(inTick.Wait(5000));

    std::atomic<bool> removed{false};
    std::thread remover([&] {
        ICommand* command = &timer;
        loop->RemoveTimer(command, false);
        removed = true;
    });
    Pause();
    EXPECT_FALSE(removed); // still inside the tick
    release.Set();
    remover.join();
    EXPECT_EQ(timer.count, 1);

    SetTimeAndWake(5000);
    Pause();
    EXPECT_EQ(timer.count, 1); // never called again
}

TEST_F(CMessageLoopTimerThreads, ADueTimerRemovedBeforeItsTurnDoesNotRun)
{
    // Both are due at the same pass; whichever ticks first removes the other, which is then
    // waiting in the due list.
    std::atomic<int> runs{0};
    CFunctionCommand* first = nullptr;
    CFunctionCommand* second = nullptr;
    CFunctionCommand a([&] {
        ++runs;
        ICommand* other = second;
        loop->RemoveTimer(other, false);
    });
    CFunctionCommand b([&] {
        ++runs;
        ICommand* other = first;
        loop->RemoveTimer(other, false);
    });
    first = &a;
    second = &b;
    CStopOnExit stop{*loop}; // before the commands above go
    loop->AddTimer(100, &a);
    loop->AddTimer(100, &b);
    SetTimeAndWake(1100);
    ASSERT_TRUE(Eventually([&] { return runs >= 1; }));
    Pause();
    EXPECT_EQ(runs, 1);
    SetTimeAndWake(1200);
    ASSERT_TRUE(Eventually([&] { return runs == 2; }));
}

TEST_F(CMessageLoopTimerThreads, SerializerReRegisteredFromInsideItsOwnTickKeepsTicking)
{
    System::CTimerSerializer& serializer = loop->GetTimerSerializer();
    CTickRecorder fast;
    CTickRecorder slow;
    // The slow client's first tick adds a 10 ms client: the base period falls from 100 to 10
    // and the serializer removes and re-adds its timer on the loop from inside its own tick.
    slow.onTick = [&] {
        if (slow.times.size() == 1)
            serializer.AddTimer(10, &fast);
    };
    CFunctionCommand setUp([&] { serializer.AddTimer(100, &slow); });
    CStopOnExit stop{*loop};                  // before the commands above go
    ASSERT_TRUE(loop->Invoke(&setUp, false)); // the serializer belongs to the loop thread

    SetTimeAndWake(1100);
    ASSERT_TRUE(Eventually([&] { return slow.count == 1; }));
    for (uint64_t ms = 1110; ms <= 1200; ms += 10)
    {
        SCOPED_TRACE(ms);
        int expected = int(ms - 1100) / 10;
        SetTimeAndWake(ms);
        ASSERT_TRUE(Eventually([&] { return fast.count == expected; }));
    }
    ASSERT_TRUE(Eventually([&] { return slow.count == 2; }));
    EXPECT_EQ(slow.Times(), (std::vector<uint64_t>{1100, 1200}));

    CFunctionCommand tearDown([&] {
        ICommand* command = &fast;
        serializer.RemoveTimer(command, false);
        command = &slow;
        serializer.RemoveTimer(command, false);
    });
    ASSERT_TRUE(loop->Invoke(&tearDown, false));
}

namespace {

class CCountedLoop : public System::CMessageLoopThread
{
public:
    CCountedLoop() { ++alive; }
    ~CCountedLoop() override { --alive; }
    static inline std::atomic<int> alive{0};
};

using CSharedLoop = Core::TSingletonInstance<CCountedLoop, System::CCriticalSection>;

} // namespace

TEST(TSingletonInstanceThreads, HoldersShareOneLoopThreadThatDiesWithTheLast)
{
    auto first = std::make_unique<CSharedLoop>();
    auto second = std::make_unique<CSharedLoop>();
    auto bystander = std::make_unique<CSharedLoop>();
    EXPECT_EQ(CCountedLoop::alive, 0);
    CCountedLoop* loop = first->GetInstance();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsRunning());
    EXPECT_EQ(first->GetInstance(), loop); // still one reference for this holder
    EXPECT_EQ(second->GetInstance(), loop);
    EXPECT_EQ(CCountedLoop::alive, 1);

    bystander.reset(); // never took a reference
    first.reset();
    EXPECT_EQ(CCountedLoop::alive, 1);
    CCountingCommand command;
    EXPECT_TRUE(loop->Invoke(&command, false));
    second.reset();
    EXPECT_EQ(CCountedLoop::alive, 0);

    CSharedLoop third;
    EXPECT_NE(third.GetInstance(), nullptr);
    EXPECT_EQ(CCountedLoop::alive, 1);
}

TEST_F(CMessageLoopTimerThreads, ADestroyedSerializerLeavesNoTimerOnTheLoop)
{
    CTickRecorder client;
    auto serializer = std::make_unique<System::CTimerSerializer>(loop.get());
    serializer->AddTimer(100, &client);
    SetTimeAndWake(1100);
    ASSERT_TRUE(Eventually([&] { return client.count == 1; }));

    serializer.reset(); // still registered on the loop
    SetTimeAndWake(1200);
    SetTimeAndWake(1300);
    ASSERT_TRUE(Flush(*loop));
    EXPECT_EQ(client.count, 1);
}

TEST(CMessageLoopThreads, DestroyingTheLoopWithTimersAndSerializerClientsIsClean)
{
    CCountingCommand timer, client;
    {
        CMessageLoop loop;
        ASSERT_TRUE(loop.Start());
        loop.AddTimer(1000000, &timer);
        CFunctionCommand setUp([&] { loop.GetTimerSerializer().AddTimer(1000000, &client); });
        ASSERT_TRUE(loop.Invoke(&setUp, false));
    }
    EXPECT_EQ(timer.runs, 0);
    EXPECT_EQ(client.runs, 0);
}
