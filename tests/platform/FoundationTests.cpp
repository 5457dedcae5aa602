/*
 * Exercises the Objective-C message runtime and the Core Foundation run loop: reference counts and
 * dealloc, autorelease pools, thread objects, timers by mode, and selectors performed across
 * threads. Most calls go through objc_msgSend on classes looked up or built at run time, whose
 * methods are plain functions that write their effects into globals. The fixture resets those
 * globals before each test and runs the loop once after it. Timer tests count instead in a struct
 * on their own stack, so the timer has to be out of the loop before the test returns. Nothing
 * fires by itself: a test has to run its thread's loop before a timer or queued request can take
 * effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/foundation/CoreFoundation.h"
#include "platform/foundation/Foundation.h"

namespace {

SEL S(const char* name) { return sel_registerName(name); }

// The caller owns the one reference that alloc gives and has to release it or hand it to an
// autorelease pool.
id NewObject(Class cls) { return objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init")); }

NSUInteger RetainCount(id object) { return objc_msgSend<NSUInteger>(object, S("retainCount")); }

// Pumps the calling thread's loop in the mode until done(), whatever the machine's load; a hang
// is left to the 30 s watchdog.
bool RunLoopUntil(const std::function<bool()>& done, CFStringRef mode = kCFRunLoopDefaultMode)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Each pass lasts at most about 10 ms and ends early once a source was handled, so done()
        // is asked again soon after anything that could change its answer.
        CFRunLoopRunInMode(mode, 0.01, true);
    }
    return true;
}

// A target that records where and how often its methods ran.
struct Hits
{
    // Atomic because a selector may run on one thread while another reads the result.
    std::atomic<int> count{0};
    std::atomic<id> lastThread{nil};
    std::atomic<id> lastArgument{nil};
};
Hits gHits;
int gDeallocs = 0;

void Hit(id, SEL)
{
    // The thread is stored before the count goes up, so a test that waits for the count and then
    // reads lastThread sees the value of that same hit.
    gHits.lastThread = objc_msgSend<id>(objc_getClass("NSThread"), S("currentThread"));
    ++gHits.count;
}

void HitWith(id, SEL, id argument)
{
    // Stored before Hit raises the count, for the same reason as the thread. The argument is kept
    // as a bare pointer without a retain, so it is only good for comparing while the test holds
    // the object.
    gHits.lastArgument = argument;
    Hit(nil, nullptr);
}

// Replaces the inherited dealloc, so it has to pass the message on to NSObject itself; without the
// super call the object would never be torn down.
void CountingDealloc(id self, SEL cmd)
{
    ++gDeallocs;
    objc_super super{self, objc_getClass("NSObject")};
    objc_msgSendSuper(&super, cmd);
}

// Retains and releases itself while it goes, as a view does that is resized from its own dealloc.
void SelfRetainingDealloc(id self, SEL cmd)
{
    // Counted before the retain and release below: if that release started dealloc a second time,
    // this function would be entered again and the count would pass 1.
    ++gDeallocs;
    objc_msgSend(self, S("retain"));
    objc_msgSend(self, S("release"));
    objc_super super{self, objc_getClass("NSObject")};
    objc_msgSendSuper(&super, cmd);
}

Class TargetClass()
{
    // A class name can be registered only once per process, while many tests ask for this class,
    // so the static builds it on first use and hands back the same one afterwards. In the
    // encodings, v is the void result, @ the receiver and : the selector; the last @ of hitWith:
    // is its object argument.
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "FoundationTestTarget", 0);
        class_addMethod(c, S("hit"), objc_imp(Hit), "v@:");
        class_addMethod(c, S("hitWith:"), objc_imp(HitWith), "v@:@");
        class_addMethod(c, S("dealloc"), objc_imp(CountingDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

class FoundationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive a test, so each test starts counting from zero here.
        gHits.count = 0;
        gHits.lastThread = nil;
        gHits.lastArgument = nil;
        gDeallocs = 0;
    }
    // Drops what earlier tests may have left queued on this thread's loop.
    void TearDown() override { CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false); }

    // Sends the request to the target itself. With wait YES the call comes back after the selector
    // ran or the request was dropped; with NO it only queues.
    void Perform(id target, const char* selector, id thread, id argument, BOOL wait)
    {
        objc_msgSend(target, S("performSelector:onThread:withObject:waitUntilDone:"), S(selector), thread, argument,
                     wait);
    }

    id MainThread() { return objc_msgSend<id>(objc_getClass("NSThread"), S("mainThread")); }
    id CurrentThread() { return objc_msgSend<id>(objc_getClass("NSThread"), S("currentThread")); }
};

TEST_F(FoundationTest, ReferenceCountsEndInDeallocSentAsAMessage)
{
    id object = NewObject(TargetClass());
    EXPECT_EQ(RetainCount(object), 1u);
    EXPECT_EQ(objc_msgSend<id>(object, S("retain")), object);
    EXPECT_EQ(RetainCount(object), 2u);
    // Takes the count from 2 to 1, so dealloc must not run yet; the next release takes it to 0 and
    // sends dealloc once.
    objc_msgSend(object, S("release"));
    EXPECT_EQ(gDeallocs, 0);
    objc_msgSend(object, S("release"));
    EXPECT_EQ(gDeallocs, 1);

    // Classes ignore reference counting.
    objc_msgSend(TargetClass(), S("release"));
    EXPECT_NE(objc_getClass("FoundationTestTarget"), Nil);
}

TEST_F(FoundationTest, AnObjectWhoseDeallocHasBegunIsNeverDeallocatedAgain)
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "FoundationTestSelfRetaining", 0);
        class_addMethod(c, S("dealloc"), objc_imp(SelfRetainingDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    id object = NewObject(cls);
    // A balanced pair while the object is alive goes 1, 2, 1 and must not deallocate. The same
    // pair inside dealloc happens after the count has run out, which is the case under test.
    objc_msgSend(object, S("retain"));
    objc_msgSend(object, S("release"));
    EXPECT_EQ(gDeallocs, 0);
    objc_msgSend(object, S("release"));
    EXPECT_EQ(gDeallocs, 1);
}

TEST_F(FoundationTest, ObjectsAnswerKindAndSelectorQueries)
{
    id object = NewObject(TargetClass());
    // Covers the class itself, its superclass and an unrelated class, so an answer that ignored
    // the class chain or always said YES would fail a row.
    const struct
    {
        const char* className;
        BOOL kind;
    } kinds[] = {{"FoundationTestTarget", YES}, {"NSObject", YES}, {"NSThread", NO}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.className);
        EXPECT_EQ(objc_msgSend<BOOL>(object, S("isKindOfClass:"), objc_getClass(k.className)), k.kind);
    }
    EXPECT_TRUE(objc_msgSend<BOOL>(object, S("respondsToSelector:"), S("hitWith:")));
    // Added by no test code, so it must be found through NSObject. In contrast, S registers the
    // name "fly" as a selector, which alone must not make an object respond to it.
    EXPECT_TRUE(objc_msgSend<BOOL>(object, S("respondsToSelector:"), S("autorelease")));
    EXPECT_FALSE(objc_msgSend<BOOL>(object, S("respondsToSelector:"), S("fly")));
    objc_msgSend(object, S("release"));
}

TEST_F(FoundationTest, AutoreleasePoolsReleaseTheirObjectsAndThePoolsAboveThem)
{
    Class poolClass = objc_getClass("NSAutoreleasePool");
    id outer = NewObject(poolClass);
    // The pool gets the object's only reference, so its dealloc shows exactly when the pool let
    // go. One object lies in the outer pool and two in the inner: 1 + 2 = 3 deallocs at the end.
    objc_msgSend<id>(NewObject(TargetClass()), S("autorelease"));
    id inner = NewObject(poolClass);
    objc_msgSend<id>(NewObject(TargetClass()), S("autorelease"));
    objc_msgSend<id>(NewObject(TargetClass()), S("autorelease"));
    (void)inner;
    EXPECT_EQ(gDeallocs, 0);
    objc_msgSend(outer, S("release")); // the inner pool goes with it
    EXPECT_EQ(gDeallocs, 3);
}

TEST_F(FoundationTest, MainThreadIsTheLoadingThreadAndHasTheMainRunLoop)
{
    EXPECT_EQ(CurrentThread(), MainThread());
    // Asking twice must give the same object, as other tests compare threads by pointer.
    EXPECT_EQ(CurrentThread(), CurrentThread());
    EXPECT_TRUE(objc_msgSend<BOOL>(objc_getClass("NSThread"), S("isMainThread")));
    EXPECT_EQ(CFRunLoopGetCurrent(), CFRunLoopGetMain());
    id runLoop = objc_msgSend<id>(objc_getClass("NSRunLoop"), S("currentRunLoop"));
    EXPECT_EQ(objc_msgSend<CFRunLoopRef>(runLoop, S("getCFRunLoop")), CFRunLoopGetMain());
    EXPECT_EQ(runLoop, objc_msgSend<id>(objc_getClass("NSRunLoop"), S("mainRunLoop")));
}

TEST_F(FoundationTest, WorkerThreadsGetTheirOwnThreadObjectAndRunLoop)
{
    id workerThread = nil;
    CFRunLoopRef workerLoop = nullptr;
    CFRunLoopRef mainSeenFromWorker = nullptr;
    // Starts as the wrong answer, so a worker that never stored its result fails the check. These
    // plain variables need no atomics because join comes before the reads.
    BOOL workerIsMain = YES;
    std::thread worker([&] {
        workerThread = CurrentThread();
        workerIsMain = objc_msgSend<BOOL>(workerThread, S("isMainThread"));
        workerLoop = CFRunLoopGetCurrent();
        mainSeenFromWorker = CFRunLoopGetMain();
    });
    worker.join();
    EXPECT_NE(workerThread, MainThread());
    EXPECT_FALSE(workerIsMain);
    EXPECT_NE(workerLoop, CFRunLoopGetMain());
    EXPECT_EQ(mainSeenFromWorker, CFRunLoopGetMain());
}

// Counts the timer's callbacks: firings, and the retains and releases of the info pointer, which
// show when the timer itself has gone.
struct TimerCount
{
    int fired = 0;
    int retains = 0;
    int releases = 0;
};

void CountFiring(CFRunLoopTimerRef, void* info) { ++static_cast<TimerCount*>(info)->fired; }

// The returned pointer is what the timer keeps as its info, so the same address has to come back.
const void* RetainInfo(const void* info)
{
    ++static_cast<TimerCount*>(const_cast<void*>(info))->retains;
    return info;
}

void ReleaseInfo(const void* info) { ++static_cast<TimerCount*>(const_cast<void*>(info))->releases; }

// Turns a delay from now into the absolute time the timer wants; an interval of 0 makes it fire
// once. The info points at the caller's count, which has to outlive the timer, and the caller owns
// the returned reference.
CFRunLoopTimerRef MakeTimer(TimerCount& count, double firstIn, double interval)
{
    CFRunLoopTimerContext context{0, &count, RetainInfo, ReleaseInfo, nullptr};
    return CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent() + firstIn, interval, 0, 0, CountFiring,
                                &context);
}

TEST_F(FoundationTest, TimerFiresOnlyWhileTheLoopRunsInItsMode)
{
    TimerCount count;
    CFRunLoopTimerRef timer = MakeTimer(count, 0.1, 0.1);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);

    EXPECT_EQ(CFRunLoopRunInMode(CFSTR("OrvexTestOtherMode"), 0.5, false), kCFRunLoopRunTimedOut);
    EXPECT_EQ(count.fired, 0) << "never in another mode";

    // A failed EXPECT lets the test go on, so this keeps stray firings out of the next count.
    count.fired = 0;
    const CFAbsoluteTime start = CFAbsoluteTimeGetCurrent();
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0, false), kCFRunLoopRunTimedOut);
    const CFAbsoluteTime elapsed = CFAbsoluteTimeGetCurrent() - start;
    EXPECT_GE(elapsed, 0.99);
    EXPECT_LT(elapsed, 1.5) << "a run ends at its deadline";
    // Missed firings of the other-mode run are skipped, not caught up: about ten in 1 s.
    EXPECT_GE(count.fired, 8);
    // The earlier 0.5 s run passed about five due times. Ten regular firings plus one late one
    // make 11; catching up on all of them would give about 15.
    EXPECT_LE(count.fired, 11);

    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    EXPECT_FALSE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode));
    const int firedBefore = count.fired;
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.25, false);
    EXPECT_EQ(count.fired, firedBefore) << "a removed timer no longer fires";
    // Leaving the loop drops only the loop's reference. The test still holds its own, so the info
    // is released at the CFRelease below.
    EXPECT_EQ(count.releases, 0);
    CFRelease(timer);
    EXPECT_EQ(count.retains, 1);
    EXPECT_EQ(count.releases, 1) << "the info is released with the timer";
}

TEST_F(FoundationTest, DefaultModeTimersWaitWhileTheLoopRunsModalOrTrackingAndModesMatchByText)
{
    TimerCount defaultCount;
    TimerCount trackingCount;
    CFRunLoopTimerRef inDefault = MakeTimer(defaultCount, 0.01, 0.02);
    CFRunLoopTimerRef inTracking = MakeTimer(trackingCount, 0.01, 0.02);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), inDefault, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), inTracking, reinterpret_cast<CFStringRef>(NSEventTrackingRunLoopMode));

    // Both timers come due about seven times in 0.15 s, so a loop that ignored modes would be
    // caught here.
    CFRunLoopRunInMode(reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), 0.15, false);
    EXPECT_EQ(defaultCount.fired, 0) << "modal-panel mode";
    EXPECT_EQ(trackingCount.fired, 0);

    // A mode named by a string made at run time is the mode of that name.
    CFStringRef tracking =
        CFStringCreateWithCString(kCFAllocatorDefault, "NSEventTrackingRunLoopMode", kCFStringEncodingUTF8);
    RunLoopUntil([&] { return trackingCount.fired >= 2; }, tracking);
    EXPECT_EQ(defaultCount.fired, 0) << "event-tracking mode";
    EXPECT_GE(trackingCount.fired, 2);
    EXPECT_TRUE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), inTracking, tracking));
    // Added under the constant, removed under the run-time string and then looked up under the
    // constant again, so names have to match in both directions.
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), inTracking, tracking);
    CFRelease(tracking); // the loop keeps no pointer to it
    EXPECT_FALSE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), inTracking,
                                        reinterpret_cast<CFStringRef>(NSEventTrackingRunLoopMode)));

    RunLoopUntil([&] { return defaultCount.fired >= 2; });
    EXPECT_GE(defaultCount.fired, 2);
    // Invalidating takes the timer out of the loop, which must happen before defaultCount leaves
    // the stack.
    CFRunLoopTimerInvalidate(inDefault);
    CFRelease(inDefault);
    CFRelease(inTracking);
    EXPECT_STREQ(CFStringGetCStringPtr(reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), kCFStringEncodingUTF8),
                 "NSModalPanelRunLoopMode");
}

TEST_F(FoundationTest, CommonModesTimersFireInTheDefaultModalAndTrackingModesAndLeaveWhole)
{
    TimerCount count;
    CFRunLoopTimerRef common = MakeTimer(count, 0.01, 0.02);
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    CFRunLoopAddTimer(loop, common, kCFRunLoopCommonModes);
    CFRunLoopAddTimer(loop, common, kCFRunLoopCommonModes); // once only
    const struct
    {
        const char* name;
        CFStringRef mode;
    } modes[] = {
        {"default", kCFRunLoopDefaultMode},
        {"modal panel", reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode)},
        {"event tracking", reinterpret_cast<CFStringRef>(NSEventTrackingRunLoopMode)},
    };
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.name);
        const int before = count.fired;
        // The count runs on across the modes, so each row has to gain two firings of its own.
        RunLoopUntil([&] { return count.fired - before >= 2; }, m.mode);
        EXPECT_GE(count.fired - before, 2);
        EXPECT_TRUE(CFRunLoopContainsTimer(loop, common, m.mode));
    }
    CFStringRef other = CFStringCreateWithCString(kCFAllocatorDefault, "OtherMode", kCFStringEncodingUTF8);
    int before = count.fired;
    CFRunLoopRunInMode(other, 0.1, false);
    EXPECT_EQ(count.fired, before) << "a mode that is not common";
    EXPECT_FALSE(CFRunLoopContainsTimer(loop, common, other));
    CFRelease(other);

    // One removal has to undo both adds above; a second entry left behind would go on firing in
    // the runs that follow.
    CFRunLoopRemoveTimer(loop, common, kCFRunLoopCommonModes);
    before = count.fired;
    CFRunLoopRunInMode(reinterpret_cast<CFStringRef>(NSModalPanelRunLoopMode), 0.1, false);
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.1, false);
    EXPECT_EQ(count.fired, before) << "removed from every common mode at once";
    EXPECT_FALSE(CFRunLoopContainsTimer(loop, common, kCFRunLoopDefaultMode));
    CFRelease(common);
}

TEST_F(FoundationTest, NSRunLoopRunsInAModeUntilADateOrTheFirstRequest)
{
    id pool = NewObject(objc_getClass("NSAutoreleasePool"));
    id runLoop = objc_msgSend<id>(objc_getClass("NSRunLoop"), S("currentRunLoop"));
    auto in = [](double seconds) {
        return objc_msgSend<id>(objc_getClass("NSDate"), S("dateWithTimeIntervalSinceNow:"), seconds);
    };
    TimerCount count;
    CFRunLoopTimerRef timer = MakeTimer(count, 0.05, 0.05);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);

    const CFAbsoluteTime start = CFAbsoluteTimeGetCurrent();
    // A mode without timers still waits until the date and answers YES.
    EXPECT_TRUE(objc_msgSend<BOOL>(runLoop, S("runMode:beforeDate:"), CFSTR("OrvexTestOtherMode"), in(0.3)));
    EXPECT_GE(CFAbsoluteTimeGetCurrent() - start, 0.29);
    EXPECT_EQ(count.fired, 0);
    EXPECT_TRUE(objc_msgSend<BOOL>(runLoop, S("runMode:beforeDate:"), NSDefaultRunLoopMode, in(0.3)));
    // About six firings fit into 0.3 s at 0.05 s apart; asking for three leaves room for a slow
    // machine.
    EXPECT_GE(count.fired, 3) << "NSDefaultRunLoopMode is kCFRunLoopDefaultMode";
    CFRunLoopTimerInvalidate(timer);
    CFRelease(timer);

    id target = NewObject(TargetClass());
    Perform(target, "hit", CurrentThread(), nil, NO);
    const CFAbsoluteTime before = CFAbsoluteTimeGetCurrent();
    // The date is 2 s away and the limit below is 1 s, so an early return can only come from the
    // queued request.
    EXPECT_TRUE(objc_msgSend<BOOL>(runLoop, S("runMode:beforeDate:"), NSDefaultRunLoopMode, in(2.0)));
    EXPECT_EQ(gHits.count, 1);
    EXPECT_LT(CFAbsoluteTimeGetCurrent() - before, 1.0) << "returns after the request";
    EXPECT_FALSE(objc_msgSend<BOOL>(runLoop, S("runMode:beforeDate:"), nil, in(0.1)));
    objc_msgSend(target, S("release"));
    objc_msgSend(pool, S("release"));
}

TEST_F(FoundationTest, OneShotTimerFiresOnceThenIsInvalidAndReleasedByTheLoop)
{
    TimerCount count;
    CFRunLoopTimerRef timer = MakeTimer(count, 0.02, 0);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    // From here the loop's reference is the only one, so the pointer must not be used again; the
    // release count then tells whether the timer was freed.
    CFRelease(timer); // the loop holds it now
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.2, false);
    EXPECT_EQ(count.fired, 1);
    EXPECT_EQ(count.releases, 1) << "invalidated and released after firing";
}

TEST_F(FoundationTest, PostOnTheOwnThreadRunsOnTheNextRunAndWaitingRunsAtOnce)
{
    id target = NewObject(TargetClass());
    id argument = NewObject(objc_getClass("NSObject"));
    Perform(target, "hit", CurrentThread(), nil, NO);
    EXPECT_EQ(gHits.count, 0) << "queued";
    EXPECT_EQ(RetainCount(target), 2u) << "the request holds the receiver";
    // Queueing this one would deadlock, as only this thread could run the loop it waits for. It
    // also overtakes the earlier request: the count is 1 here, and 2 only after the loop has run.
    Perform(target, "hitWith:", CurrentThread(), argument, YES);
    EXPECT_EQ(gHits.count, 1) << "waiting on the own thread runs inline";
    EXPECT_EQ(gHits.lastArgument.load(), argument);

    // Requests are delivered whatever the mode.
    EXPECT_EQ(CFRunLoopRunInMode(CFSTR("OrvexTestOtherMode"), 1.0, true), kCFRunLoopRunHandledSource);
    EXPECT_EQ(gHits.count, 2);
    EXPECT_EQ(RetainCount(target), 1u);
    objc_msgSend(target, S("release"));
    objc_msgSend(argument, S("release"));
    // The argument is a plain NSObject and is not counted, so the one dealloc is the target's.
    EXPECT_EQ(gDeallocs, 1);
}

TEST_F(FoundationTest, PerformFromAWorkerThreadWaitsUntilTheMainThreadRanIt)
{
    id target = NewObject(TargetClass());
    std::atomic<bool> returned{false};
    std::atomic<int> countWhenReturned{-1};
    std::thread worker([&] {
        Perform(target, "hit", MainThread(), nil, YES);
        // Read straight after Perform returns: 1 shows that the call waited, while 0 would mean it
        // came back before the main thread ran the method.
        countWhenReturned = gHits.count.load();
        returned = true;
    });
    // The main thread has to run its loop before joining, since the worker is blocked until its
    // request has been served here.
    EXPECT_TRUE(RunLoopUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(countWhenReturned.load(), 1);
    EXPECT_EQ(gHits.lastThread.load(), MainThread());
    objc_msgSend(target, S("release"));
}

TEST_F(FoundationTest, PerformWithoutWaitingFromAWorkerThreadReturnsAtOnce)
{
    id target = NewObject(TargetClass());
    std::thread worker([&] { Perform(target, "hit", MainThread(), nil, NO); });
    // Joining before the loop runs works only because the call does not wait. The count is still 0
    // afterwards, as the request sits in the main thread's queue.
    worker.join();
    EXPECT_EQ(gHits.count, 0);
    EXPECT_TRUE(RunLoopUntil([] { return gHits.count == 1; }));
    EXPECT_EQ(gHits.lastThread.load(), MainThread());
    objc_msgSend(target, S("release"));
}

TEST_F(FoundationTest, PerformOntoAThreadThatEndedIsDroppedAndDoesNotBlock)
{
    id target = NewObject(TargetClass());
    id ended = nil;
    // The extra retain keeps the thread object alive after its thread has ended, so that it can
    // still be named as a destination; it is balanced at the end of the test.
    std::thread worker([&] { ended = objc_msgSend<id>(CurrentThread(), S("retain")); });
    worker.join();
    // Waiting is the hard case: nobody will ever run that thread's loop, so a request left in its
    // queue would block this call for good.
    Perform(target, "hit", ended, nil, YES);
    EXPECT_EQ(gHits.count, 0);
    EXPECT_EQ(RetainCount(target), 1u) << "the dropped request let go of the receiver";
    objc_msgSend(ended, S("release"));
    objc_msgSend(target, S("release"));
}

TEST_F(FoundationTest, StopFromAnotherThreadEndsARunEarly)
{
    // Taken on this thread, because the same call inside the stopper would give the stopper's own
    // loop.
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    std::atomic<bool> returned{false};
    // A stop while the loop is not running does nothing, so keep asking until the run ended.
    std::thread stopper([&] {
        while (!returned)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            CFRunLoopStop(loop);
        }
    });
    // A run that went on to its minute would end timed out instead: the result says which.
    const SInt32 result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 60.0, false);
    // Set before the join, as the stopper leaves its loop only once it sees this flag.
    returned = true;
    stopper.join();
    EXPECT_EQ(result, kCFRunLoopRunStopped);
}

} // namespace
