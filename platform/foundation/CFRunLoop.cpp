// Core Foundation: run loops and their timers.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

using Clock = std::chrono::steady_clock;

// Runs perform requests and timers on the thread that owns a loop, with one global mutex guarding
// all loops and timers. QueuePerform and CFRunLoopAddTimer extend a loop's lists and wake it;
// CFRunLoopRunInMode picks work under the lock, runs it unlocked, then sleeps until the next fire
// date or its deadline. The mutex is not recursive, so callbacks and final releases, which can
// call back into these functions, must happen outside it. Functions ending in Locked expect the
// caller to hold it. RetireRunLoop ends a loop and frees the threads still waiting on it.
struct Waiter
{
    std::condition_variable done;
    bool finished = false; // under LoopLock
};

// Owns one retain of target and one of arg from QueuePerform until FinishPerform. waiter is null
// when nobody waits for the result.
struct PerformRequest
{
    id target;
    SEL sel;
    id arg;
    std::shared_ptr<Waiter> waiter;
};

struct LoopData
{
    std::condition_variable wake;
    std::deque<PerformRequest> performs;
    // (mode, timer); each entry holds one retain of its timer.
    std::vector<std::pair<CFStringRef, CFRunLoopTimerRef>> timers;
    // Number of runs in progress, nested ones included; CFRunLoopStop has an effect only while it
    // is above 0.
    int depth = 0;
    bool stop = false;
    // Set once by RetireRunLoop; from then on no requests or timers are accepted.
    bool dead = false;
};

struct TimerData
{
    CFAbsoluteTime fireDate;
    CFTimeInterval interval;
    CFRunLoopTimerCallBack callout;
    CFRunLoopTimerContext context;
    CFRunLoopRef loop = nullptr; // the loop it is on, not retained; null when on none
    bool valid = true;
    // Set during the callback, so that a nested run does not enter the same timer again.
    bool firing = false;
};

LoopData& DataOf(CFRunLoopRef loop) { return *static_cast<LoopData*>(object_getIndexedIvars(AsId(loop))); }

TimerData& DataOf(CFRunLoopTimerRef timer) { return *static_cast<TimerData*>(object_getIndexedIvars(AsId(timer))); }

// Must be called without LoopLock: it takes the lock itself, and the releases may run a dealloc.
// The objects are released before the waiter is woken, so a waiting thread resumes after the
// request has let go of them.
void FinishPerform(PerformRequest& request)
{
    Release(request.target);
    Release(request.arg);
    if (request.waiter)
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        request.waiter->finished = true;
        request.waiter->done.notify_all();
    }
}

void RunPerform(PerformRequest& request)
{
    PushPool(nil);
    SendWithOptionalArgument(request.target, request.sel, request.arg);
    // Popped before FinishPerform, so that autoreleased objects are dealt with before a waiting
    // thread continues.
    PopPool(nil);
    FinishPerform(request);
}

// Takes the timer out of every mode; the caller releases what lands in released.
void InvalidateLocked(CFRunLoopTimerRef timer, std::vector<CFRunLoopTimerRef>& released)
{
    TimerData& t = DataOf(timer);
    // Also applies to a timer that is on no loop; CFRunLoopAddTimer refuses it from now on.
    t.valid = false;
    if (t.loop == nullptr)
        return;
    auto& entries = DataOf(t.loop).timers;
    for (auto it = entries.begin(); it != entries.end();)
    {
        if (it->second == timer)
        {
            // One element per erased entry, because each entry held its own retain: a timer in two
            // modes is listed twice. Releasing here could run TimerDealloc under the lock.
            released.push_back(timer);
            it = entries.erase(it);
        }
        else
            ++it;
    }
    t.loop = nullptr;
}

void ReleaseAll(const std::vector<CFRunLoopTimerRef>& timers)
{
    for (CFRunLoopTimerRef timer : timers)
        CFRelease(timer);
}

// Looks for this exact entry, without expanding the common modes as FiresIn does.
// CFRunLoopAddTimer uses it to ignore a repeated add.
bool InMode(const LoopData& loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    for (const auto& entry : loop.timers)
        if (entry.first == mode && entry.second == timer)
            return true;
    return false;
}

/// A mode that timers of the common modes fire in.
bool IsCommonMode(CFStringRef mode)
{
    static const CFStringRef modes[] = {CFStringMakeConstantString("kCFRunLoopDefaultMode"),
                                        CFStringMakeConstantString("NSModalPanelRunLoopMode"),
                                        CFStringMakeConstantString("NSEventTrackingRunLoopMode")};
    // Compares pointers, not text, so mode must already have been through ModeKey.
    return std::find(std::begin(modes), std::end(modes), mode) != std::end(modes);
}

/// A timer entry added in entryMode fires in a run of mode.
bool Covers(CFStringRef entryMode, CFStringRef mode)
{
    return entryMode == mode || (entryMode == kCFRunLoopCommonModes && IsCommonMode(mode));
}

/// The timer fires in a run of mode.
bool FiresIn(const LoopData& loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    for (const auto& entry : loop.timers)
        if (entry.second == timer && Covers(entry.first, mode))
            return true;
    return false;
}

// LoopData was built by placement new in the object's extra bytes, so its destructor has to be
// called by hand, before SuperDealloc gives up the memory. It releases no timers; RetireRunLoop
// has to do that earlier.
void LoopDealloc(id self, SEL)
{
    static_cast<LoopData*>(object_getIndexedIvars(self))->~LoopData();
    SuperDealloc(self, TheClasses().cfRunLoop);
}

void TimerDealloc(id self, SEL)
{
    TimerData& t = *static_cast<TimerData*>(object_getIndexedIvars(self));
    // Balances the context's retain in CFRunLoopTimerCreate. This is foreign code and may call run
    // loop functions, which is why timers are released outside the lock.
    if (t.context.release)
        t.context.release(t.context.info);
    t.~TimerData();
    SuperDealloc(self, TheClasses().cfTimer);
}

} // namespace

std::mutex& LoopLock()
{
    static std::mutex* lock = new std::mutex; // never destroyed: exit hooks may still use loops
    return *lock;
}

CFRunLoopRef NewRunLoop()
{
    id object = class_createInstance(TheClasses().cfRunLoop, sizeof(LoopData));
    new (object_getIndexedIvars(object)) LoopData;
    return reinterpret_cast<CFRunLoopRef>(object);
}

// Creates the loop on first use. An ended thread gets null, so its loop is not brought back to
// life.
CFRunLoopRef LoopOfLocked(ThreadInfo& info)
{
    if (info.loop == nullptr && !info.ended)
        info.loop = NewRunLoop();
    return info.ended ? nullptr : info.loop;
}

void RetireRunLoop(CFRunLoopRef loop)
{
    std::deque<PerformRequest> performs;
    std::vector<CFRunLoopTimerRef> released;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        LoopData& d = DataOf(loop);
        // Set in the same locked section that empties the lists, so nothing can be added behind
        // the sweep.
        d.dead = true;
        performs.swap(d.performs);
        // Each step removes every entry of the front timer, so the loop ends. This relies on the
        // rule that a listed timer's loop field points to this loop.
        while (!d.timers.empty())
            InvalidateLocked(d.timers.front().second, released);
    }
    if (!performs.empty())
        std::fprintf(stderr, "Foundation: %zu perform request(s) dropped: their thread ended\n", performs.size());
    // The methods are not run, but waiting threads are still woken; otherwise they would sleep
    // forever.
    for (PerformRequest& request : performs)
        FinishPerform(request);
    ReleaseAll(released);
}

// With wait, thread must not be the calling thread: the caller sleeps here and could not run its
// own loop meanwhile.
void QueuePerform(id thread, id target, SEL sel, id arg, bool wait)
{
    Retain(target);
    Retain(arg);
    PerformRequest request{target, sel, arg, wait ? std::make_shared<Waiter>() : nullptr};
    // Copied before the request is moved into the queue, so the waiter outlives the request that
    // the other thread destroys.
    std::shared_ptr<Waiter> waiter = request.waiter;
    std::unique_lock<std::mutex> lock(LoopLock());
    CFRunLoopRef loop = LoopOfLocked(InfoOf(thread));
    if (loop == nullptr || DataOf(loop).dead)
    {
        // The lock is dropped first because FinishPerform may run a dealloc. Nobody waits yet, so
        // the waiter is discarded and only the two retains are given back.
        lock.unlock();
        std::fprintf(stderr, "Foundation: \"%s\" not performed: its thread has ended\n", sel_getName(sel));
        request.waiter.reset();
        FinishPerform(request);
        return;
    }
    LoopData& d = DataOf(loop);
    d.performs.push_back(std::move(request));
    d.wake.notify_all();
    // The lock is held from queuing up to this wait, so the wakeup cannot be missed, and the
    // predicate filters out spurious ones.
    if (waiter)
        waiter->done.wait(lock, [&] { return waiter->finished; });
}

void MakeRunLoopClasses(Classes& c)
{
    c.cfRunLoop = NewClass(c.object, "CFRunLoop");
    class_addMethod(c.cfRunLoop, c.dealloc, objc_imp(LoopDealloc), "v@:");
    objc_registerClassPair(c.cfRunLoop);

    c.cfTimer = NewClass(c.object, "CFRunLoopTimer");
    class_addMethod(c.cfTimer, c.dealloc, objc_imp(TimerDealloc), "v@:");
    objc_registerClassPair(c.cfTimer);
}

} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

const CFStringRef kCFRunLoopDefaultMode = CFStringMakeConstantString("kCFRunLoopDefaultMode");
const CFStringRef kCFRunLoopCommonModes = CFStringMakeConstantString("kCFRunLoopCommonModes");

CFRunLoopRef CFRunLoopGetCurrent(void)
{
    std::lock_guard<std::mutex> guard(LoopLock());
    return LoopOfLocked(InfoOf(CurrentThread()));
}

CFRunLoopRef CFRunLoopGetMain(void)
{
    std::lock_guard<std::mutex> guard(LoopLock());
    return LoopOfLocked(InfoOf(MainThread()));
}

SInt32 CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled)
{
    mode = ModeKey(mode); // modes match by text, and the loop keeps only constants
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    // The calling thread has already ended its loop, so the call returns at once.
    if (loop == nullptr)
        return kCFRunLoopRunTimedOut;
    LoopData& d = DataOf(loop);
    // NaN and negative times become 0, which still allows one pass over requests and timers. The
    // upper bound, about 115 days, is 1e16 nanoseconds and fits a 64-bit count, so even infinity
    // converts without overflow.
    const double bounded = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, 1e7);
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));

    std::unique_lock<std::mutex> lock(LoopLock());
    ++d.depth;
    SInt32 result = kCFRunLoopRunTimedOut;
    for (;;)
    {
        if (d.stop)
        {
            // Clearing the flag makes one stop end one run: of nested runs the innermost sees it
            // first and the outer ones go on.
            d.stop = false;
            result = kCFRunLoopRunStopped;
            break;
        }

        // Perform requests queued so far, in order; those queued meanwhile wait for the next pass.
        bool handled = false;
        // The queue is also tested for empty because a request may run the loop itself and drain
        // it. With three queued, the first may consume the other two while n still says 2.
        for (size_t n = d.performs.size(); n > 0 && !d.performs.empty(); --n)
        {
            PerformRequest request = std::move(d.performs.front());
            // Removed before it runs, so a nested run cannot perform it a second time.
            d.performs.pop_front();
            lock.unlock();
            RunPerform(request);
            lock.lock();
            handled = true;
            if (returnAfterSourceHandled)
                break;
        }
        // Only perform requests count as handled; a fired timer does not end the run.
        if (handled && returnAfterSourceHandled)
        {
            result = kCFRunLoopRunHandledSource;
            break;
        }

        // Due timers of this mode. A timer whose callback is running (a nested run) waits.
        std::vector<CFRunLoopTimerRef> due;
        std::vector<CFRunLoopTimerRef> released;
        CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
        for (const auto& entry : d.timers)
        {
            TimerData& t = DataOf(entry.second);
            if (Covers(entry.first, mode) && t.valid && !t.firing && t.fireDate <= now &&
                std::find(due.begin(), due.end(), entry.second) == due.end())
            {
                // Keeps the timer alive for this pass even if another callback invalidates it. The
                // search above lists a timer once although it may be in both the default and the
                // common modes.
                Retain(AsId(entry.second));
                due.push_back(entry.second);
            }
        }
        for (CFRunLoopTimerRef timer : due)
        {
            TimerData& t = DataOf(timer);
            // An earlier callback of this pass may have invalidated the timer, or taken it out of
            // the loop or the mode.
            if (!t.valid || t.firing || t.loop != loop || !FiresIn(d, timer, mode))
                continue;
            t.firing = true;
            if (t.interval > 0)
            {
                // Keep the phase; missed firings are skipped, not caught up.
                double next = t.fireDate + t.interval;
                // With a fire date of 10, an interval of 2 and now at 15, next starts as 12 and
                // moves up by ceil(3 / 2) = 2 intervals to 16.
                if (next <= now)
                    next += t.interval * std::ceil((now - next) / t.interval);
                // An exact hit needs one more step: with now at 16 the line above yields 16, which
                // would be due again at once, so it becomes 18.
                if (next <= now)
                    next += t.interval;
                t.fireDate = next;
            }
            // The callback may add, remove or invalidate timers, which needs the lock. The
            // reference t stays good because due holds a retain.
            lock.unlock();
            PushPool(nil);
            t.callout(timer, t.context.info);
            PopPool(nil);
            lock.lock();
            t.firing = false;
            // A one-shot timer stays valid during its own callback and is invalidated only
            // afterwards.
            if (t.interval <= 0)
                InvalidateLocked(timer, released);
        }
        if (!due.empty() || !released.empty())
        {
            // Either release may be the last one and run the context's release callback.
            lock.unlock();
            ReleaseAll(due);
            ReleaseAll(released);
            lock.lock();
        }

        const Clock::time_point clockNow = Clock::now();
        if (clockNow >= deadline)
            break;
        // A notification sent while no one slept is lost, so the state is tested again under the
        // lock before sleeping.
        if (d.stop || !d.performs.empty())
            continue;
        Clock::time_point wake = deadline;
        now = CFAbsoluteTimeGetCurrent();
        for (const auto& entry : d.timers)
        {
            const TimerData& t = DataOf(entry.second);
            if (Covers(entry.first, mode) && t.valid && !t.firing)
            {
                // Fire dates are wall time and the sleep uses the steady clock, so only the
                // remaining difference is carried over. It is capped so that the conversion cannot
                // overflow.
                const double wait = std::max(0.0, t.fireDate - now);
                wake = std::min(wake, clockNow + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(std::min(wait, 1e7))));
            }
        }
        // Waking early is harmless, since the next pass examines everything again. With no timers
        // the run sleeps until its deadline.
        d.wake.wait_until(lock, wake);
    }
    --d.depth;
    return result;
}

void CFRunLoopStop(CFRunLoopRef loop)
{
    if (loop == nullptr)
        return;
    std::lock_guard<std::mutex> guard(LoopLock());
    LoopData& d = DataOf(loop);
    // A stop sent while the loop is not running is ignored, not saved for the next run.
    if (d.depth > 0)
    {
        d.stop = true;
        d.wake.notify_all();
    }
}

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate, CFTimeInterval interval, CFOptionFlags,
                                       CFIndex, CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context)
{
    if (callout == nullptr)
    {
        std::fprintf(stderr, "CoreFoundation: CFRunLoopTimerCreate without a callback\n");
        return nullptr;
    }
    id object = class_createInstance(TheClasses().cfTimer, sizeof(TimerData));
    TimerData* t = new (object_getIndexedIvars(object)) TimerData;
    t->fireDate = fireDate;
    // 0 marks a one-shot timer; negative, infinite and NaN intervals are treated the same way.
    t->interval = std::isfinite(interval) && interval > 0 ? interval : 0;
    t->callout = callout;
    t->context = context ? *context : CFRunLoopTimerContext{0, nullptr, nullptr, nullptr, nullptr};
    // The pointer returned by retain replaces info, and it is the one later passed to the callback
    // and to release.
    if (t->context.retain)
        t->context.info = const_cast<void*>(t->context.retain(t->context.info));
    return reinterpret_cast<CFRunLoopTimerRef>(object);
}

void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    mode = ModeKey(mode);
    if (loop == nullptr || timer == nullptr || mode == nullptr)
        return;
    std::lock_guard<std::mutex> guard(LoopLock());
    TimerData& t = DataOf(timer);
    LoopData& d = DataOf(loop);
    if (!t.valid || d.dead || InMode(d, timer, mode))
        return;
    if (t.loop != nullptr && t.loop != loop)
    {
        std::fprintf(stderr, "CoreFoundation: a timer is on one run loop only; not added to another\n");
        return;
    }
    // One retain per mode entry, given back when that entry is erased.
    Retain(AsId(timer));
    d.timers.emplace_back(mode, timer);
    t.loop = loop;
    // A sleeping loop chose its wake time without this timer and has to choose again.
    d.wake.notify_all();
}

void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    mode = ModeKey(mode);
    if (loop == nullptr || timer == nullptr)
        return;
    bool removed = false;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        TimerData& t = DataOf(timer);
        if (t.loop != loop)
            return;
        auto& entries = DataOf(loop).timers;
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == mode && it->second == timer)
            {
                entries.erase(it);
                removed = true;
                break;
            }
        // The timer leaves the loop only with its last mode. It is still valid then and may be
        // added to another loop.
        if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.second == timer; }))
            t.loop = nullptr;
    }
    // Done after the lock is gone, since this may be the last reference.
    if (removed)
        CFRelease(timer);
}

Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    mode = ModeKey(mode);
    if (loop == nullptr || timer == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(LoopLock());
    // Answers whether the timer would fire in mode, so one added to the common modes is also
    // reported for the default mode.
    return FiresIn(DataOf(loop), timer, mode);
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
        return;
    std::vector<CFRunLoopTimerRef> released;
    {
        std::lock_guard<std::mutex> guard(LoopLock());
        InvalidateLocked(timer, released);
    }
    // A callback may invalidate its own timer: the running pass still holds a retain, so the timer
    // is not freed under it.
    ReleaseAll(released);
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(LoopLock());
    return DataOf(timer).valid;
}

CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer)
{
    if (timer == nullptr)
        return 0;
    std::lock_guard<std::mutex> guard(LoopLock());
    // During a repeating timer's callback this is already the next date. An invalid timer still
    // reports its last one.
    return DataOf(timer).fireDate;
}

} // extern "C"
