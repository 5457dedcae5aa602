/*
 * Checks a proxy that holds its own copy of a source's value and refreshes it on timer ticks only.
 * The factories play the source: they replace their value under a lock and then notify, in one
 * test from another thread. At the next tick the proxy takes a new copy and raises its own events,
 * so a reader sees a steady value between ticks. Time is moved forward by hand through a fake
 * timer.
 */
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"
#include "core/CMTEventProvider.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/TCaptureValueWrapper.h"
#include "datamodel/TConstCaptureObjectTimerProxy.h"
#include "math/CConstantFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;

namespace {

/// A capture-object factory as the plug-in's outputs are: it hands out new copies under its
/// lock and notifies through locked providers, from whichever thread refills it.
template <class Info>
class CFactoryBase
{
public:
    Core::IEventProvider& GetValueChangedEvent() { return changed; }
    Core::IEventProvider& GetBeginCaptureEvent() { return began; }
    Core::IEventProvider& GetEndCaptureEvent() { return ended; }
    bool IsCaptured() const { return captured.load(); }
    Info const& GetInfo() const { return info; }

    // The flag changes before the event goes out, so a listener that asks for the state sees the
    // new one. The same holds for the end.
    void Begin() { captured.store(true), began.Notify(); }
    void End() { captured.store(false), ended.Notify(); }
    int Copies() const { return copies.load(); }

    Info info;
    System::CMTEventProvider changed, began, ended;

protected:
    mutable System::CCriticalSection lock;
    mutable std::atomic<int> copies{0};
    // Atomic because the refilling thread writes it while the ticking thread may read it.
    std::atomic<bool> captured{false};
};

class CTextFactory : public CFactoryBase<CStringInfo>
{
public:
    // The inner block releases the lock before the notification, so listeners do not run while
    // this thread still holds it. A null text is remembered apart from the string, which cannot
    // hold null.
    void Set(const char* value)
    {
        {
            Core::CAutoLock held(lock);
            hasText = value != nullptr;
            text = value != nullptr ? value : "";
        }
        changed.Notify();
    }
    // Returns a new array that belongs to the caller, or null when there is no text. The hook runs
    // before the lock is taken, because a test calls Set from it, which takes the same lock.
    char* CreateValue()
    {
        ++copies;
        if (onCopy)
            onCopy();
        Core::CAutoLock held(lock);
        if (!hasText)
            return nullptr;
        char* copy = new char[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        return copy;
    }
    std::function<void()> onCopy;

private:
    bool hasText = false;
    std::string text;
};

class CCurveFactory : public CFactoryBase<CCurveInfo>
{
public:
    ~CCurveFactory() { delete function; }
    void Set(float constant)
    {
        {
            Core::CAutoLock held(lock);
            // The old function is deleted under the same lock that guards cloning, so a clone is
            // not taken from a function that is being destroyed.
            delete function;
            function = new Math::CConstantFunction(constant);
        }
        changed.Notify();
    }
    Math::IFunction* CreateValue()
    {
        ++copies;
        Core::CAutoLock held(lock);
        // Hands out a clone, so later refills do not touch what the caller holds.
        return function != nullptr ? function->Clone() : nullptr;
    }

private:
    Math::IFunction* function = nullptr;
};

using CTextTimerProxy = TConstCaptureObjectTimerProxy<char const*, IConstStringInfo, CTextFactory>;
using CCurveTimerProxy = TConstCaptureObjectTimerProxy<Math::IFunction const&, IConstCurveInfo, CCurveFactory>;

struct ObjectTimerProxy : ::testing::Test
{
    ObjectTimerProxy() { text.Set("a"); }
    // One tick is 50, the refresh time a new proxy starts with.
    void Tick() { timer.Advance(50); }

    CFakeClock clock;
    CFakeTimerProvider timer;
    CTextFactory text;
};

} // namespace

TEST_F(ObjectTimerProxy, TenSourceChangesBetweenTwoTicksGiveOneCopyAndOneNotification)
{
    CTextTimerProxy proxy(&text, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    EXPECT_EQ(1, text.Copies()) << "the first copy is taken at construction";
    // None of these changes takes a copy by itself. The next tick takes one and finds the last
    // text, "9", so the total is two with the copy from construction.
    for (int i = 0; i < 10; ++i)
        text.Set(std::to_string(i).c_str());
    EXPECT_STREQ("a", proxy.GetValue());
    Tick();
    EXPECT_EQ(2, text.Copies());
    EXPECT_EQ(1, changed.Count());
    EXPECT_STREQ("9", proxy.GetValue());
    // Ticks without an announced change neither copy nor notify.
    Tick();
    Tick();
    EXPECT_EQ(2, text.Copies());
    EXPECT_EQ(1, changed.Count());
}

TEST_F(ObjectTimerProxy, AnAnnouncedChangeToAnEqualTextStillNotifiesOnce)
{
    CTextTimerProxy proxy(&text, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    text.Set("a");
    Tick();
    // The proxy goes by the announcement and does not compare the texts.
    EXPECT_EQ(1, changed.Count());
    text.Set(nullptr);
    Tick();
    EXPECT_EQ(nullptr, proxy.GetValue()) << "a source without text leaves the proxy without text";
}

TEST_F(ObjectTimerProxy, AChangeAnnouncedWhileTheCopyIsTakenIsPublishedOnTheNextTick)
{
    CTextTimerProxy proxy(&text, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    text.Set("b");
    text.onCopy = [this] {
        text.onCopy = nullptr;
        text.Set("c");
    };
    Tick();
    EXPECT_EQ(1, changed.Count());
    // The first tick's copy already reads "c", since the hook ran before the text was locked. The
    // change announced during that copy is still kept pending and published here, so a change
    // arriving in the middle of a refresh is not lost.
    Tick();
    EXPECT_EQ(2, changed.Count());
    EXPECT_STREQ("c", proxy.GetValue());
}

TEST_F(ObjectTimerProxy, GesturesAreMirroredOnTheTicksAroundTheValue)
{
    CTextTimerProxy proxy(&text, &timer);
    std::vector<std::string> journal;
    CJournalEntry began(proxy.GetBeginCaptureEvent(), journal, "begin");
    CJournalEntry value(proxy.GetValueChangedEvent(), journal, "value");
    CJournalEntry ended(proxy.GetEndCaptureEvent(), journal, "end");
    // The captured state is looked at on the tick, so a begin and an end between two ticks leave
    // no difference to report.
    text.Begin();
    text.End();
    Tick();
    EXPECT_TRUE(journal.empty()) << "a gesture between two ticks is not seen";
    text.Begin();
    text.Set("b");
    Tick();
    EXPECT_TRUE(proxy.IsCaptured());
    text.Set("c");
    text.End();
    Tick();
    EXPECT_FALSE(proxy.IsCaptured());
    // A begin goes out before the value of its tick and an end after it, so both values lie inside
    // the mirrored gesture.
    EXPECT_EQ((std::vector<std::string>{"begin", "value", "value", "end"}), journal);
}

TEST_F(ObjectTimerProxy, WhilePausedNothingIsPublishedAndResumingPublishesTheLatestOnce)
{
    CTextTimerProxy proxy(&text, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    proxy.SetPaused(true);
    EXPECT_TRUE(proxy.IsPaused());
    text.Set("b");
    text.Set("c");
    Tick();
    Tick();
    EXPECT_EQ(0, changed.Count());
    EXPECT_STREQ("a", proxy.GetValue());
    // The two changes made during the pause stay pending as one and are published on the first
    // tick after it.
    proxy.SetPaused(false);
    EXPECT_EQ(0, changed.Count()) << "resuming waits for the next tick";
    Tick();
    EXPECT_EQ(1, changed.Count());
    EXPECT_STREQ("c", proxy.GetValue());
}

TEST_F(ObjectTimerProxy, ANewRefreshTimeReRegistersTheTimer)
{
    CTextTimerProxy proxy(&text, &timer);
    ASSERT_EQ(1, timer.Count());
    EXPECT_EQ(50, proxy.GetRefreshTime());
    EXPECT_EQ(50, timer.Entries()[0].period);
    proxy.SetRefreshTime(200);
    EXPECT_EQ(200, proxy.GetRefreshTime());
    // Still one entry: the new period replaces the old registration. Two entries would refresh the
    // proxy twice as often as asked or more.
    ASSERT_EQ(1, timer.Count());
    EXPECT_EQ(200, timer.Entries()[0].period);
    CListening changed(proxy.GetValueChangedEvent());
    text.Set("b");
    // 150 is three old periods but less than the new one; the next 50 completes 200.
    timer.Advance(150);
    EXPECT_EQ(0, changed.Count());
    timer.Advance(50);
    EXPECT_EQ(1, changed.Count());
}

TEST_F(ObjectTimerProxy, ReturnsTheSourcesDescriptionAndLeavesNothingBehind)
{
    {
        CTextTimerProxy proxy(&text, &timer);
        // Compares addresses: the proxy passes on the source's own description and not a copy.
        EXPECT_EQ(&text.info, &proxy.GetInfo());
        EXPECT_EQ(&proxy.GetInfo(), &proxy.GetObjectInfo());
    }
    EXPECT_EQ(0, timer.Count());
    // A freed listener would be reached here (AddressSanitizer watches).
    text.Set("b");
    text.Begin();
    text.End();
}

TEST_F(ObjectTimerProxy, APausedCompanionPausesTheProxyAndAnnouncesItself)
{
    CTextTimerProxy proxy(&text, &timer);
    TCaptureValueWrapper<CTextTimerProxy, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider> paused(
        &proxy, &CTextTimerProxy::IsPaused, &CTextTimerProxy::SetPaused, nullptr, nullptr, nullptr, nullptr, nullptr);
    CListening changed(paused.GetValueChangedEvent());
    // The wrapper turns the float into the proxy's boolean pause state and back, so 1 pauses it
    // and is read again as 1.
    paused.SetValue(1.0f);
    EXPECT_TRUE(proxy.IsPaused());
    EXPECT_EQ(1.0f, paused.GetValue());
    EXPECT_EQ(1, changed.Count());
}

TEST(CurveTimerProxy, KeepsItsCloneWhileTheSourceIsRefilledAndReadsTheIdentityBeforeAnyFunction)
{
    CFakeClock clock;
    CFakeTimerProvider timer;
    CCurveFactory curve;
    CCurveTimerProxy proxy(&curve, &timer);
    // The factory returns null until it is filled. The proxy then reads as the identity, so 0.25
    // gives 0.25.
    EXPECT_EQ(0.25f, proxy.GetValue().Evaluate(0.25f)) << "the output was never filled";
    curve.Set(3.0f);
    timer.Advance(50);
    // This reference is used only until the next tick, which replaces the proxy's copy; after it
    // the value is fetched again.
    const Math::IFunction& held = proxy.GetValue();
    curve.Set(4.0f);
    EXPECT_EQ(3.0f, held.Evaluate(0.0f));
    timer.Advance(50);
    EXPECT_EQ(4.0f, proxy.GetValue().Evaluate(0.0f));
}

TEST(TimerProxyThreads, ASourceRefilledOnAnotherThreadIsPublishedOnTheTicks)
{
    CFakeClock clock;
    CFakeTimerProvider timer;
    CCurveFactory curve;
    curve.Set(0.0f);
    CCurveTimerProxy proxy(&curve, &timer);
    OrvexTest::CCounter counter;
    proxy.GetValueChangedEvent().Connect(&counter);
    std::atomic<bool> done{false};
    std::thread refill([&] {
        // Each hundredth refill lies inside a gesture, the last one included, so the run finishes
        // with an end.
        for (int i = 1; i <= 2000; ++i)
        {
            if (i % 100 == 0)
                curve.Begin();
            curve.Set(float(i));
            if (i % 100 == 0)
                curve.End();
        }
        done.store(true);
    });
    while (!done.load())
        timer.Advance(50);
    refill.join();
    // One more tick after the join picks up whatever came after the last tick of the loop: the
    // final 2000 and the end of the last gesture.
    timer.Advance(50);
    // How many refills fall between two ticks depends on the scheduling, so only a lower bound can
    // be checked.
    EXPECT_GE(counter.count, 1);
    EXPECT_EQ(2000.0f, proxy.GetValue().Evaluate(0.0f));
    EXPECT_FALSE(proxy.IsCaptured());
    // The counter is declared after the proxy and destroyed before it, so it must be disconnected
    // while both exist.
    proxy.GetValueChangedEvent().Disconnect(&counter);
}
