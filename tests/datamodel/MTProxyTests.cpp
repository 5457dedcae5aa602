/*
 * Checks the proxies that show a source's value and capture state on another thread, with both
 * threads played by the test's own. Each side gets a queue invoker: what is invoked runs at once,
 * and what is posted waits for Run. A change at the source posts an update to the proxy's queue,
 * while a write through the proxy has reached the source by the time it returns. Calling Run is
 * thus the moment when the proxy's thread gets its turn, which makes the numbers of posts and
 * notifications exact.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "MTProxyTestSupport.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CaptureMTProxies.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;
using OrvexTest::CQueueInvoker;

namespace {

/// Records the value that a proxy shows each time it notifies.
template <class Proxy, class Value>
class CValueJournal : public Core::ICommand
{
public:
    // The journal connects itself here and disconnects in its destructor, so it must be declared
    // after the proxy and go before it.
    explicit CValueJournal(Proxy& proxy) : proxy(proxy) { proxy.GetValueChangedEvent().Connect(this); }
    ~CValueJournal() override { proxy.GetValueChangedEvent().Disconnect(this); }
    // The value is copied into Value at each notification. For texts that is a std::string,
    // because the characters behind the proxy's pointer may differ by the time the test compares.
    void Execute() override { values.push_back(Value(proxy.GetValue())); }
    Proxy& proxy;
    std::vector<Value> values;
};

/// A float source that keeps whatever it is given, NaN included.
class CRawParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }
    float GetValue() const override { return value; }
    // There is no range and no comparison with the old value: whatever comes in is stored and
    // notified, which is how a NaN gets as far as the proxy.
    void SetValue(float newValue) override
    {
        value = newValue;
        changed.Notify();
    }
    Core::IEventProvider& GetValueChangedEvent() override { return changed; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return began; }
    Core::IEventProvider& GetEndCaptureEvent() override { return ended; }
    // This source is never captured and its gesture events never fire, so tests with it are about
    // values alone.
    bool IsCaptured() const override { return false; }
    void BeginCapture() override {}
    void EndCapture() override {}

private:
    CParamInfo info;
    float value = 0.0f;
    Core::CEventProvider changed, began, ended;
};

/// A 0..1 parameter at 0.5 behind a writable proxy; the proxy's thread is the test's, its
/// queue runs when the test says so.
struct ParamMTProxy : ::testing::Test
{
    ParamMTProxy()
    {
        source.GetParamInfo().SetMax(1.0f);
        source.SetValue(0.5f);
    }
    // Members are destroyed in reverse order, after the test's own proxy: the source first, then
    // the queues, whose destructors still run what is left in them. Such late updates therefore
    // meet neither proxy nor source and must touch neither.
    CQueueInvoker proxyThread;
    CQueueInvoker sourceThread;
    CCaptureParam source;
};

} // namespace

TEST_F(ParamMTProxy, StartsWithTheSourcesValueAndCaptureState)
{
    // Captured before the proxy exists, so no begin event can tell the proxy: it has to read the
    // state while it is built, and without a post.
    source.BeginCapture();
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    EXPECT_EQ(0.5f, proxy.GetValue());
    EXPECT_TRUE(proxy.IsCaptured());
    // The addresses are compared: the proxy hands out the source's own description and keeps no
    // copy.
    EXPECT_EQ(&source.GetInfo(), &proxy.GetInfo());
    EXPECT_EQ(&proxy.GetInfo(), &proxy.GetObjectInfo());
    EXPECT_EQ(0, proxyThread.Posted());
}

TEST_F(ParamMTProxy, AWriteIsSeenAsWrittenThenAsTheSourceStoredIt)
{
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    CValueJournal<CCaptureParamMTProxy, float> seen(proxy);
    // The proxy shows the 5 at once, but the source's range ends at 1, so the source stores 1.
    // That differs from the 5, and the update run from the queue corrects the proxy.
    proxy.SetValue(5.0f);
    EXPECT_EQ(1.0f, source.GetValue()) << "the write ran on the source's side before SetValue returned";
    EXPECT_EQ((std::vector<float>{5.0f}), seen.values);
    proxyThread.Run();
    EXPECT_EQ((std::vector<float>{5.0f, 1.0f}), seen.values);
}

TEST_F(ParamMTProxy, ASourceGoingThereAndBackBeforeTheQueueRunsNotifiesNothing)
{
    source.GetParamInfo().SetMax(10.0f);
    source.SetValue(1.0f);
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    CListening changed(proxy.GetValueChangedEvent());
    // The 2 differs from the proxy's 1 and is posted. By the time that update runs the source is
    // back at 1, and since the update reads the source again it finds nothing to publish.
    source.SetValue(2.0f);
    source.SetValue(1.0f);
    EXPECT_EQ(1, proxyThread.Posted()) << "the change back equals the proxy's value: no post";
    proxyThread.Run();
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(1.0f, proxy.GetValue());
}

TEST_F(ParamMTProxy, SeveralChangesPostOnceEachAndTheFirstUpdatePublishesTheLatest)
{
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    CValueJournal<CCaptureParamMTProxy, float> seen(proxy);
    source.SetValue(0.6f);
    source.SetValue(0.7f);
    source.SetValue(0.8f);
    EXPECT_EQ(3, proxyThread.Posted());
    EXPECT_EQ(0.5f, proxy.GetValue()) << "the proxy's thread has not run yet";
    // All three updates run, because each value differed from the proxy's 0.5 when it was set. The
    // first one already reads 0.8, and the other two find the proxy up to date.
    EXPECT_EQ(3, proxyThread.Run());
    EXPECT_EQ((std::vector<float>{0.8f}), seen.values);
}

TEST_F(ParamMTProxy, WritingTheHeldValueStillWritesTheSourceButNotifiesNothing)
{
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    CListening changed(proxy.GetValueChangedEvent());
    CListening sourceWrites(source.GetValueSetEvent());
    // Both sides hold 0.5 already. The write must still go through, because the source reports
    // being set apart from being changed, and its listeners may wait for the former.
    proxy.SetValue(0.5f);
    EXPECT_EQ(1, sourceWrites.Count());
    proxyThread.Run();
    EXPECT_EQ(0, changed.Count());
}

TEST_F(ParamMTProxy, SourceGesturesArePublishedOnTheProxysThreadUnlessTheyAreOverFirst)
{
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    std::vector<std::string> journal;
    CJournalEntry began(proxy.GetBeginCaptureEvent(), journal, "begin");
    CJournalEntry ended(proxy.GetEndCaptureEvent(), journal, "end");
    source.BeginCapture();
    source.EndCapture();
    proxyThread.Run();
    EXPECT_TRUE(journal.empty()) << "the gesture was over before the proxy's thread looked";
    source.BeginCapture();
    // The proxy's state moves only when its queue runs, so until then it may disagree with the
    // source.
    EXPECT_FALSE(proxy.IsCaptured());
    proxyThread.Run();
    EXPECT_TRUE(proxy.IsCaptured());
    source.EndCapture();
    proxyThread.Run();
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), journal);
}

TEST_F(ParamMTProxy, GesturesThroughTheProxyAlwaysReachTheSourceAndNotifyOnChangeOnly)
{
    CCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    CListening began(proxy.GetBeginCaptureEvent());
    CListening ended(proxy.GetEndCaptureEvent());
    CListening sourceBegan(source.GetBeginCaptureEvent());
    proxy.BeginCapture();
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_EQ(1, began.Count());
    // The source ends the gesture on its own side, and the proxy still counts as captured because
    // its queue has not run. If the next begin were dropped for that reason, the source would stay
    // uncaptured.
    source.EndCapture();
    proxy.BeginCapture();
    EXPECT_EQ(2, sourceBegan.Count()) << "called again although the proxy is captured";
    EXPECT_EQ(1, began.Count());
    proxyThread.Run();
    EXPECT_EQ(0, ended.Count()) << "the source is captured again: nothing to publish";
    proxy.EndCapture();
    EXPECT_EQ(1, ended.Count());
    EXPECT_FALSE(source.IsCaptured());
}

TEST(CConstCaptureParamMTProxy, KeepsItsValueWhenTheSourceTurnsToNaN)
{
    CQueueInvoker proxyThread, sourceThread;
    CRawParam source;
    source.SetValue(0.25f);
    CConstCaptureParamMTProxy proxy(&source, &proxyThread, &sourceThread);
    CListening changed(proxy.GetValueChangedEvent());
    // A NaN is unequal to every number and to itself, so a plain inequality test would take it for
    // a change each time. The proxy must post nothing and keep its 0.25.
    source.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(0, proxyThread.Posted());
    proxyThread.Run();
    EXPECT_EQ(0.25f, proxy.GetValue());
    EXPECT_EQ(0, changed.Count());
}

TEST(CCaptureStringMTProxy, CarriesTextChangesAndWritesTheCallersText)
{
    CQueueInvoker proxyThread, sourceThread;
    CCaptureString source;
    source.SetValue("left");
    CCaptureStringMTProxy proxy(&source, &proxyThread, &sourceThread);
    CValueJournal<CCaptureStringMTProxy, std::string> seen(proxy);
    EXPECT_STREQ("left", proxy.GetValue());
    // As with floats, "right" differs from the proxy's text and is posted, while the return to
    // "left" is not, and the one update finds nothing new.
    source.SetValue("right");
    source.SetValue("left");
    EXPECT_EQ(1, proxyThread.Posted());
    proxyThread.Run();
    EXPECT_TRUE(seen.values.empty());
    // A null text is stored as an empty one, and the proxy publishes it as such.
    source.SetValue(nullptr);
    proxyThread.Run();
    EXPECT_EQ((std::vector<std::string>{""}), seen.values);
    // The journal must list "centre" once, although both the write and the source's change that
    // follows from it could report it.
    proxy.SetValue("centre");
    EXPECT_STREQ("centre", source.GetValue());
    proxyThread.Run();
    EXPECT_EQ((std::vector<std::string>{"", "centre"}), seen.values) << "the update finds the text it has";
}

TEST(CCaptureCurveMTProxy, FoldsSeveralChangesIntoOneUpdateWithTheLastFunction)
{
    CQueueInvoker proxyThread, sourceThread;
    CCaptureCurve source;
    source.SetValue(Math::CConstantFunction(1.0f));
    CCaptureCurveMTProxy proxy(&source, &proxyThread, &sourceThread);
    CListening changed(proxy.GetValueChangedEvent());
    EXPECT_EQ(1.0f, proxy.GetValue().Evaluate(0.0f));
    EXPECT_NE(&source.GetValue(), &proxy.GetValue()) << "the proxy reads its own clone";
    // Unlike the float proxy, which posts for each differing value, the curve proxy has one update
    // under way for all three changes, and it delivers the last function, 4.
    source.SetValue(Math::CConstantFunction(2.0f));
    source.SetValue(Math::CConstantFunction(3.0f));
    source.SetValue(Math::CConstantFunction(4.0f));
    EXPECT_EQ(1, proxyThread.Posted());
    EXPECT_EQ(1.0f, proxy.GetValue().Evaluate(0.0f));
    proxyThread.Run();
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(4.0f, proxy.GetValue().Evaluate(0.0f));

    // The proxy evaluates to 5 at once but does not notify yet. The notification comes with the
    // update that the source's change has posted, so listeners hear of the write once.
    proxy.SetValue(Math::CConstantFunction(5.0f));
    EXPECT_EQ(5.0f, proxy.GetValue().Evaluate(0.0f));
    EXPECT_EQ(5.0f, source.GetValue().Evaluate(0.0f));
    EXPECT_EQ(1, changed.Count()) << "heard only through the source's change";
    proxyThread.Run();
    EXPECT_EQ(2, changed.Count());
    // Handing the proxy its own function: the source still receives a live one.
    proxy.SetValue(proxy.GetValue());
    proxyThread.Run();
    EXPECT_EQ(5.0f, proxy.GetValue().Evaluate(0.0f));
}

TEST(CConstCaptureSurfaceMTProxy, PublishesTheSourcesSurface)
{
    CQueueInvoker proxyThread, sourceThread;
    CCaptureSurface source;
    CConstCaptureSurfaceMTProxy proxy(&source, &proxyThread, &sourceThread);
    // The average of 1 and 3 is 2, read before any update has run, so the proxy took over the
    // surface while it was built.
    EXPECT_EQ(2.0f, proxy.GetValue().Evaluate(1.0f, 3.0f)) << "the default surface averages";
    source.SetValue(Math::CConstantBinaryFunction(7.0f));
    proxyThread.Run();
    EXPECT_EQ(7.0f, proxy.GetValue().Evaluate(1.0f, 3.0f));
}

TEST_F(ParamMTProxy, UpdatesStillQueuedWhenTheProxyDiesRunAsNoOps)
{
    auto* proxy = new CCaptureParamMTProxy(&source, &proxyThread, &sourceThread);
    int notified = 0;
    // A bare command is connected and never disconnected: a CValueJournal would reach for the
    // deleted proxy in its destructor.
    OrvexTest::CFunctionCommand count([&notified] { ++notified; });
    proxy->GetValueChangedEvent().Connect(&count);
    // Three updates are queued: 0.75 and 0.25 both differ from the proxy's 0.5, and the begin is
    // the third. They are still waiting when the proxy is deleted, so they must not depend on its
    // being alive.
    source.SetValue(0.75f);
    source.SetValue(0.25f);
    source.BeginCapture();
    delete proxy;
    // Freed memory would be reached here (AddressSanitizer watches, and its leak check sees
    // that the released commands go with their last run).
    EXPECT_EQ(3, proxyThread.Run());
    EXPECT_EQ(0, notified);
    source.SetValue(0.5f);
    EXPECT_EQ(0, proxyThread.Run()) << "the dead proxy listens no more";
}

TEST(CConstCaptureCurveMTProxy, AnUpdateQueuedWhenTheProxyDiesDropsItsClone)
{
    CQueueInvoker proxyThread, sourceThread;
    CCaptureCurve source;
    auto* proxy = new CConstCaptureCurveMTProxy(&source, &proxyThread, &sourceThread);
    // The queued update carries a clone of the function. With the proxy gone nobody takes it over,
    // so it has to be freed when the update runs.
    source.SetValue(Math::CConstantFunction(2.0f));
    delete proxy;
    EXPECT_EQ(1, proxyThread.Run());
}
