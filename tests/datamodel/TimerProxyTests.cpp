/*
 * Checks proxies that stand between a capture parameter and its listeners and pass on changes only
 * on timer ticks. Values are read live from the source, while notifications and gesture state wait
 * for the next tick, so many changes merge into one report. A writable proxy also sends values and
 * gestures to the source and announces them at once, without repeating them on the tick. The fake
 * timer is advanced by hand, and the last test lets another thread write to the source while the
 * main thread ticks.
 */
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/CEventProvider.h"
#include "core/CMTEventProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamTimerProxy.h"
#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "datamodel/CParamInfo.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;

namespace {

/// A source from 0 to 100 at 10, behind a writable proxy on a fake 50 ms timer.
struct ParamTimerProxy : ::testing::Test
{
    // The proxies are created in the tests, not here, because several tests need the source in a
    // certain state before a proxy first looks at it.
    ParamTimerProxy()
    {
        source.GetParamInfo().SetMax(100.0f);
        source.SetValue(10.0f);
    }
    void Tick() { timer.Advance(50); }

    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam source;
};

} // namespace

TEST_F(ParamTimerProxy, TenSourceChangesBetweenTwoTicksGiveOneNotification)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    for (int i = 1; i <= 10; ++i)
        source.SetValue(10.0f + i);
    EXPECT_EQ(0, changed.Count());
    // Reading does not wait for the tick: the value is already 10 + 10, although nothing has been
    // announced.
    EXPECT_EQ(20.0f, proxy.GetValue());
    Tick();
    EXPECT_EQ(1, changed.Count());
    // The first tick used up the pending change, so further ticks without a new one stay silent.
    Tick();
    Tick();
    EXPECT_EQ(1, changed.Count());
}

TEST_F(ParamTimerProxy, ReadsTheSourceLiveAndReturnsTheSourcesDescription)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    EXPECT_EQ(&source.GetInfo(), &proxy.GetInfo());
    // The cast brings both pointers to the same base type, so the addresses of the same subobject
    // are compared.
    EXPECT_EQ(static_cast<const IConstObjectInfo*>(&source.GetInfo()), &proxy.GetObjectInfo());
    source.SetValue(42.0f);
    EXPECT_EQ(42.0f, proxy.GetValue());
}

TEST_F(ParamTimerProxy, AGestureBetweenTwoTicksIsNotReportedButItsValueIs)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    // One journal shared by all three events records their order, which separate counters could
    // not show.
    std::vector<std::string> journal;
    CJournalEntry begin(proxy.GetBeginCaptureEvent(), journal, "begin");
    CJournalEntry value(proxy.GetValueChangedEvent(), journal, "value");
    CJournalEntry end(proxy.GetEndCaptureEvent(), journal, "end");
    source.BeginCapture();
    source.SetValue(30.0f);
    source.EndCapture();
    // The tick finds the source released, just as it was at the last look, so only the changed
    // value remains to be told.
    Tick();
    EXPECT_EQ(std::vector<std::string>{"value"}, journal);
}

TEST_F(ParamTimerProxy, AGestureOverSeveralTicksBeginsBeforeAndEndsAfterItsValues)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    std::vector<std::string> journal;
    CJournalEntry begin(proxy.GetBeginCaptureEvent(), journal, "begin");
    CJournalEntry value(proxy.GetValueChangedEvent(), journal, "value");
    CJournalEntry end(proxy.GetEndCaptureEvent(), journal, "end");
    source.BeginCapture();
    source.SetValue(30.0f);
    Tick();
    EXPECT_TRUE(proxy.IsCaptured());
    source.SetValue(40.0f);
    source.EndCapture();
    // The source is already released, but the proxy keeps its own state until the tick, so
    // listeners never see the gesture end before the value 40 is reported.
    EXPECT_TRUE(proxy.IsCaptured());
    Tick();
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "value", "value", "end"}), journal);
}

TEST_F(ParamTimerProxy, StartsWithTheSourcesGestureStateWithoutNotifying)
{
    source.BeginCapture();
    // Takes over the gesture state of the source at construction. If it started as released, the
    // first tick would announce a begin.
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CListening begins(proxy.GetBeginCaptureEvent());
    EXPECT_TRUE(proxy.IsCaptured());
    Tick();
    EXPECT_EQ(0, begins.Count());
}

TEST_F(ParamTimerProxy, WhilePausedNothingIsReportedAndTheNextTickReportsOnce)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    CListening begins(proxy.GetBeginCaptureEvent());
    proxy.SetPaused(true);
    EXPECT_TRUE(proxy.IsPaused());
    source.SetValue(50.0f);
    source.BeginCapture();
    source.SetValue(60.0f);
    Tick();
    Tick();
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(0, begins.Count());
    // Resuming does not notify by itself. The changes made during the pause stay pending, and the
    // next tick reports them as one value change and one begin.
    proxy.SetPaused(false);
    EXPECT_FALSE(proxy.IsPaused());
    EXPECT_EQ(0, changed.Count());
    Tick();
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(1, begins.Count());
}

TEST_F(ParamTimerProxy, AWriteThroughTheProxyNotifiesAtOnceAndNotAgainOnTheTick)
{
    // Each row is counted twice, right after the write and after a tick, and both counts must
    // agree.
    struct Row
    {
        const char* name;
        bool pendingBefore;
        float written;
        int notifications;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] = {
        {"a new value", false, 20.0f, 1},
        {"the value the source holds", false, 10.0f, 0},
        {"the value the source holds, a change pending", true, 10.0f, 1},
        {"NaN compares as equal", false, nan, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh parameter for each row keeps a pending change or a written NaN from reaching the
        // next one.
        CCaptureParam param;
        param.GetParamInfo().SetMax(100.0f);
        param.SetValue(5.0f);
        CCaptureParamTimerProxy proxy(&param, &timer);
        // Changes the source from 5 to 10 behind the proxy. Unless the tick below reports it, this
        // change is still pending when the proxy is written.
        param.SetValue(10.0f);
        if (!row.pendingBefore)
            Tick();
        CListening changed(proxy.GetValueChangedEvent());
        // With a change pending, writing 10 alters nothing in the source, yet listeners last heard
        // of 5. The write therefore reports the change at once, and the tick has nothing left.
        proxy.SetValue(row.written);
        EXPECT_EQ(row.notifications, changed.Count());
        Tick();
        EXPECT_EQ(row.notifications, changed.Count());
    }
}

TEST_F(ParamTimerProxy, GesturesThroughTheWritableProxyReachTheSourceAndNotifyOnce)
{
    CCaptureParamTimerProxy proxy(&source, &timer);
    CListening begins(proxy.GetBeginCaptureEvent());
    CListening ends(proxy.GetEndCaptureEvent());
    proxy.BeginCapture();
    // Repeated begins are not counted: the second is not announced, and the single EndCapture
    // below releases the source.
    proxy.BeginCapture();
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_EQ(1, begins.Count());
    Tick();
    EXPECT_EQ(1, begins.Count());
    proxy.EndCapture();
    EXPECT_FALSE(source.IsCaptured());
    Tick();
    // Checked only after the tick, so it covers both an end that is missing and one that is
    // announced twice.
    EXPECT_EQ(1, ends.Count());
}

TEST_F(ParamTimerProxy, ANewRefreshTimeChangesThePeriodAndDestructionLeavesNothingBehind)
{
    {
        CConstCaptureParamTimerProxy proxy(&source, &timer);
        EXPECT_EQ(50, proxy.GetRefreshTime());
        // ASSERT stops the test here, since the next line would index an empty list.
        ASSERT_EQ(1, timer.Count());
        EXPECT_EQ(50, timer.Entries()[0].period);
        proxy.SetRefreshTime(100);
        EXPECT_EQ(100, proxy.GetRefreshTime());
        ASSERT_EQ(1, timer.Count());
        EXPECT_EQ(100, timer.Entries()[0].period);

        CListening changed(proxy.GetValueChangedEvent());
        source.SetValue(70.0f);
        // Only 50 of the 100 ms have passed, so the timer is not due until the second tick.
        Tick();
        EXPECT_EQ(0, changed.Count());
        Tick();
        EXPECT_EQ(1, changed.Count());
    }
    // The proxy has taken its entry out of the timer, which would otherwise call a destroyed
    // object.
    EXPECT_EQ(0, timer.Count());
    // The source no longer reaches the destroyed proxy's listeners.
    source.SetValue(80.0f);
    source.BeginCapture();
}

namespace {

/// A parameter whose value and events may be written from another thread (as the host's
/// automation does with the plug-in's parameters).
class CAtomicSourceParam : public virtual TIConstCaptureObject<float, IConstParamInfo>
{
public:
    float GetValue() const override { return value.load(); }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }
    Core::IEventProvider& GetValueChangedEvent() override { return changed; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return begin; }
    Core::IEventProvider& GetEndCaptureEvent() override { return end; }
    bool IsCaptured() const override { return captured.load(); }

    // Stores before notifying, so whoever reacts to the event reads this value or a newer one.
    void Write(float v)
    {
        value.store(v);
        changed.Notify();
    }
    // The state is stored before the event for the same reason as in Write.
    void Capture(bool on)
    {
        captured.store(on);
        (on ? begin : end).Notify();
    }

private:
    std::atomic<float> value{0.0f};
    std::atomic<bool> captured{false};
    CParamInfo info;
    System::CMTEventProvider changed;
    System::CMTEventProvider begin;
    System::CMTEventProvider end;
};

} // namespace

TEST(ParamTimerProxyThreads, ASourceNotifyingFromAnotherThreadOnlySetsFlagsThatTheTicksPublish)
{
    CFakeClock clock;
    CFakeTimerProvider timer;
    CAtomicSourceParam source;
    // Subscribes to the source before the writer starts and is destroyed only after the join, so
    // the writer never notifies a proxy that is half built or gone.
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CListening changed(proxy.GetValueChangedEvent());
    std::atomic<bool> done{false};

    // Every hundredth write toggles the gesture: it begins at 100, ends at 200 and so on. At 2000
    // the quotient is 20, an even number, so the run ends released.
    std::thread writer([&] {
        for (int i = 1; i <= 2000; ++i)
        {
            source.Write(float(i));
            if (i % 100 == 0)
                source.Capture((i / 100) % 2 == 1);
        }
        done.store(true);
    });
    int ticks = 0;
    while (!done.load())
    {
        timer.Advance(50);
        // Pauses one round in seven, so that pausing also happens while flags arrive from the
        // other thread.
        proxy.SetPaused(ticks % 7 == 3);
        ++ticks;
    }
    writer.join();
    // The loop may have stopped on a paused round, which would keep the last changes back.
    proxy.SetPaused(false);
    timer.Advance(50);
    timer.Advance(50);

    EXPECT_EQ(2000.0f, proxy.GetValue());
    EXPECT_GE(changed.Count(), 1);
    // Each tick reports a value change at most once, so the bound is the ticks of the loop plus
    // the two after it, however many of the 2000 writes fell between them.
    EXPECT_LE(changed.Count(), ticks + 2);
    // The last gesture (at 2000) ended, and the ticks after the writer saw it.
    EXPECT_FALSE(proxy.IsCaptured());
}
