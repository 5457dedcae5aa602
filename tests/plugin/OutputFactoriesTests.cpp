/*
 * Covers the path of a filter's curves, texts and surfaces from the audio thread to its readers.
 * PublishFilterOutputs runs on the audio side: it copies changed outputs into the factories under
 * a try-lock, without allocating or notifying. NotifyPublished runs on the other side, makes the
 * copies that need memory, and raises the events. Between the two, IsCopyWanted tells the writer
 * to leave the filter alone. The first tests check the value and factory classes underneath, the
 * middle ones drive both sides in turn from one thread, and the last ones use real threads and a
 * timer proxy.
 */
#include "OutputsTestFilter.h"
#include "PluginTestSupport.h"
#include "host/probe/CRealTimeProbe.h"

#include "audio/plugin/CFilterOutputFactories.h"
#include "audio/plugin/TCaptureObjectFactoryTimerProxyAccess.h"
#include "audio/plugin/TMTCaptureObjectFactory.h"
#include "core/TValue.h"
#include "audio/plugin/TValueFactory.h"
#include "core/CCriticalSection.h"
#include "core/CEventProvider.h"
#include "core/ITimerProvider.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CStringInfo.h"
#include "math/CConstantFunction.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <chrono>
#include <thread>
#include "tests/support/CountingListener.h"

namespace Orvex::Audio::Plugin {
namespace {

using Orvex::Host::CRealTimeProbe;
using Testing::COutputsTestFilter;
using Testing::EventLog;
using Testing::Take;

// The two kinds differ in what counts as a change: a text is compared by content, while a curve
// counts as changed on each write. The tests below expect different inner events for that reason.
typedef TMTCaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo> CTextFactory;
typedef TMTCaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo> CCurveFactory;

/// An ILock that counts how deep it is held.
class CCountingLock : public Core::ILock
{
public:
    // Gives no mutual exclusion and is meant for one thread. After balanced calls depth is back at
    // 0, while taken keeps the total.
    void Lock() override
    {
        ++depth;
        ++taken;
    }
    void Unlock() override { --depth; }
    int depth = 0;
    int taken = 0;
};

using CCountingListener = OrvexTest::CCounter;

// Reads at 0, which is enough for constant curves; the identity also gives 0 there and has to be
// checked at another point. A missing curve gives -1, a value no test here uses for a constant.
float CurveValue(const CFilterOutputFactories::CCurveFactories& curves, int index)
{
    std::unique_ptr<Math::IFunction> copy(curves.GetFactory(index).GetValue());
    return copy ? copy->Evaluate(0.0f) : -1.0f;
}

// The copy from GetValue belongs to the caller and is passed to Take, which shows null as
// "<null>".
std::string Text(const CFilterOutputFactories::CStringFactories& strings, int index)
{
    return Take(strings.GetFactory(index).GetValue());
}

TEST(TValueForms, NotifiesOnlyWhatTheKindOfValueCountsAsAChange)
{
    Core::TValue<bool, Core::CEventProvider> flag(true);
    Core::TValue<const char*, Core::CEventProvider> text;
    Core::TValue<const Math::IFunction&, Core::CEventProvider> curve;
    EventLog log;
    log.Listen(flag.GetValueChangedEvent(), "flag");
    log.Listen(text.GetValueChangedEvent(), "text");
    log.Listen(curve.GetValueChangedEvent(), "curve");

    // The flag is already true, so only the write of false is an event. The text starts as null:
    // writing null and repeating "a" are silent, which leaves three events out of five writes.
    // Both curve writes count, although they pass the same object.
    flag.SetValue(true);
    flag.SetValue(false);
    text.SetValue(nullptr);
    text.SetValue("a");
    text.SetValue("a");
    text.SetValue("a longer text than before");
    text.SetValue(nullptr);
    const Math::CConstantFunction one(1.0f);
    curve.SetValue(one);
    curve.SetValue(one);

    EXPECT_EQ(log.entries, (std::vector<std::string>{"flag", "text", "text", "text", "curve", "curve"}));
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(text.GetValue(), nullptr);
    // The value holds its own copy of the function, not a reference to the one passed in.
    EXPECT_NE(&curve.GetValue(), &one);
    EXPECT_EQ(curve.GetValue().Evaluate(0.0f), 1.0f);
}

TEST(TValueFactory, HandsOutCopiesThatTheCallerOwns)
{
    TValueFactory<const char*, Core::CEventProvider> text;
    EXPECT_EQ(text.GetValue(), nullptr);
    text.SetValue("gain");
    char* copy = text.GetValue();
    // The reader's buffer is not the one held inside, so a later write cannot change or free text
    // that a reader still uses.
    EXPECT_NE(copy, text.GetHeld().GetValue());
    EXPECT_EQ(Take(copy), "gain");

    TValueFactory<const Math::IFunction&, Core::CEventProvider> curve;
    EXPECT_EQ(curve.GetValue(), nullptr) << "a function never set has nothing to copy";
    // The function passed here is a temporary that is gone after this statement, so the clone
    // below can only come from a copy the factory made.
    curve.SetValue(Math::CConstantFunction(2.0f));
    std::unique_ptr<Math::IFunction> clone(curve.GetValue());
    EXPECT_EQ(clone->Evaluate(5.0f), 2.0f);
}

TEST(TMTCaptureObjectFactory, TextWritesNotifyTheLockedProviderEveryTimeAndTheInnerOneOnChange)
{
    CTextFactory factory;
    CCountingLock lock;
    factory.SetLock(&lock);
    EventLog log;
    log.Listen(factory.GetValueChangedEvent(), "outer");
    log.Listen(factory.GetInnerValueChangedEvent(), "inner");

    // The first write changes the text and raises inner, then outer. The second writes the same
    // text, so the inner value stays silent and only the outer event follows.
    factory.SetValue("peak");
    factory.SetValue("peak");

    EXPECT_EQ(log.entries, (std::vector<std::string>{"inner", "outer", "outer"}));
    char* first = factory.GetValue();
    char* second = factory.GetValue();
    EXPECT_NE(first, second) << "every reader gets its own buffer";
    EXPECT_EQ(Take(first), "peak");
    EXPECT_EQ(Take(second), "peak");
    // Checked before the null write further down, which would take the lock again. A depth of 0
    // shows that no call left it held.
    EXPECT_EQ(lock.taken, 4) << "two writes and two reads, each under the lock";
    EXPECT_EQ(lock.depth, 0);

    factory.SetValue(nullptr);
    EXPECT_EQ(factory.GetValue(), nullptr);
}

TEST(TMTCaptureObjectFactory, CurveWritesAlwaysNotifyBothProviders)
{
    CCurveFactory factory;
    EventLog log;
    log.Listen(factory.GetValueChangedEvent(), "outer");
    log.Listen(factory.GetInnerValueChangedEvent(), "inner");
    const Math::CConstantFunction curve(0.5f);

    // Writing the same curve twice gives the full pair of events both times, inner first, unlike a
    // repeated text.
    factory.SetValue(curve);
    factory.SetValue(curve);

    EXPECT_EQ(log.entries, (std::vector<std::string>{"inner", "outer", "inner", "outer"}));
    std::unique_ptr<Math::IFunction> copy(factory.GetValue());
    EXPECT_EQ(copy->Evaluate(3.0f), 0.5f);
}

TEST(TMTCaptureObjectFactory, GesturesDoNotNest)
{
    CCurveFactory factory;
    EventLog log;
    log.Listen(factory.GetBeginCaptureEvent(), "begin");
    log.Listen(factory.GetEndCaptureEvent(), "end");

    // An end without a begin is ignored. The second begin raises no event and is not counted, so
    // the first end closes the gesture and the second has nothing left to close.
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    factory.EndCapture();

    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(factory.IsCaptured());
}

TEST(CFilterOutputFactories, BuildsOneFactoryPerOutputWithTheFiltersDescriptionsAndValues)
{
    // The arguments are the numbers of curves, texts and surfaces. The values are set before the
    // factories are built, so they must be there without any publication.
    COutputsTestFilter filter(2, 1, 1);
    filter.SetCurve(1, 7.0f);
    filter.SetText(0, "hello");
    filter.SetSurface(0, 3.0f);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);

    ASSERT_EQ(outputs.GetCurves().GetCount(), 2);
    ASSERT_EQ(outputs.GetStrings().GetCount(), 1);
    ASSERT_EQ(outputs.GetSurfaces().GetCount(), 1);
    EXPECT_STREQ(outputs.GetCurves().GetAt(1).GetInfo()->GetName(), "curve1");
    // The factory points at the filter's own description instead of a copy, so the filter has to
    // outlive the factories.
    EXPECT_EQ(outputs.GetCurves().GetAt(1).GetInfo(), &filter.GetOutputCurvesInfo().GetAt(1));
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), 0.0f);
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 1), 7.0f);
    EXPECT_EQ(Text(outputs.GetStrings(), 0), "hello");
    std::unique_ptr<Math::IBinaryFunction> surface(outputs.GetSurfaces().GetFactory(0).GetValue());
    EXPECT_EQ(surface->Evaluate(1.0f, 2.0f), 3.0f);

    COutputsTestFilter none(0, 0, 0);
    CFilterOutputFactories empty(none, lock);
    EXPECT_EQ(empty.GetCurves().GetCount(), 0);
    EXPECT_EQ(empty.GetStrings().GetCount(), 0);
    EXPECT_EQ(empty.GetSurfaces().GetCount(), 0);
    // Having nothing to publish counts as success; false is kept for a publication that could not
    // take place.
    EXPECT_TRUE(empty.PublishFilterOutputs(none));
}

TEST(CFilterOutputFactories, AnnouncesEachPublishedChangeOnceAndInnerBeforeLockedNotifications)
{
    COutputsTestFilter filter(2, 2, 1);
    // Set before the factories are built, so they already hold "a". That is why the first
    // announcement has "text0" but no "text0 inner".
    filter.SetText(0, "a");
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    EventLog log;
    log.Listen(outputs.GetCurves().GetFactory(0).GetInnerValueChangedEvent(), "curve0 inner");
    log.Listen(outputs.GetCurves().GetFactory(0).GetValueChangedEvent(), "curve0");
    log.Listen(outputs.GetCurves().GetFactory(1).GetValueChangedEvent(), "curve1");
    log.Listen(outputs.GetStrings().GetFactory(0).GetInnerValueChangedEvent(), "text0 inner");
    log.Listen(outputs.GetStrings().GetFactory(0).GetValueChangedEvent(), "text0");
    log.Listen(outputs.GetStrings().GetFactory(1).GetValueChangedEvent(), "text1");
    log.Listen(outputs.GetSurfaces().GetFactory(0).GetValueChangedEvent(), "surface0");

    // Texts start flagged: the first publication announces them even when unchanged.
    filter.SetCurve(0, 4.0f);
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    EXPECT_TRUE(log.entries.empty()) << "publishing notifies nothing";
    // Publishing clears the dirty mark and readers see the new value at once; only the events wait
    // for NotifyPublished.
    EXPECT_FALSE(filter.IsCurveDirty(0));
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), 4.0f);
    EXPECT_TRUE(outputs.NotifyPublished(filter));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"curve0 inner", "curve0", "text0", "text1"}));

    log.entries.clear();
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    // Returns false when there was nothing to announce.
    EXPECT_FALSE(outputs.NotifyPublished(filter));
    EXPECT_TRUE(log.entries.empty()) << "nothing dirty, nothing changed";

    // Two publications before one announcement: each output is announced once.
    filter.SetText(0, nullptr);
    filter.SetSurface(0, 2.0f);
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    filter.SetSurface(0, 1.0f);
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    EXPECT_TRUE(outputs.NotifyPublished(filter));
    // The surface was published with 2 and then with 1, yet appears once. The inner text event
    // comes before the locked ones, and among those the surface comes before the text.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"text0 inner", "surface0", "text0"}));
    EXPECT_EQ(Text(outputs.GetStrings(), 0), "<null>");
    EXPECT_EQ(Text(outputs.GetStrings(), 1), "<null>") << "a text that stays null is not announced";
}

TEST(CFilterOutputFactories, TriesTheLockOnlyWhenACurveOrSurfaceIsDirtyOrTheFilterHasTexts)
{
    // An index of -1 in dirtyCurve or dirtySurface means that nothing of that kind is changed.
    // `tried` says whether the publication may touch the lock.
    const struct
    {
        const char* name;
        int curves, texts, surfaces;
        int dirtyCurve, dirtySurface;
        bool tried;
    } cases[] = {
        {"all clean, no texts", 2, 0, 1, -1, -1, false},
        {"a dirty curve", 2, 0, 1, 1, -1, true},
        {"a dirty surface", 2, 0, 1, -1, 0, true},
        {"texts to compare", 1, 1, 0, -1, -1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        COutputsTestFilter filter(c.curves, c.texts, c.surfaces);
        System::CCriticalSection lock;
        CFilterOutputFactories outputs(filter, lock);
        // Gets the first publication out of the way, so that only the output changed by this row
        // can be the reason for taking the lock.
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        if (c.dirtyCurve >= 0)
            filter.SetCurve(c.dirtyCurve, 5.0f);
        if (c.dirtySurface >= 0)
            filter.SetSurface(c.dirtySurface, 5.0f);
        // Built after the setters, so that the measurement covers the publication alone.
        CRealTimeProbe probe;
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        if (!c.tried)
        {
            EXPECT_EQ(probe.TryLocks(), 0);
            EXPECT_EQ(probe.BlockingCalls(), 0);
            EXPECT_EQ(probe.Allocations(), 0) << "nothing published, nothing cloned";
        }
        else if (CRealTimeProbe::CountsBlockingCalls())
        {
            EXPECT_GE(probe.TryLocks(), 1) << "the outputs lock is tried";
        }
        if (c.dirtyCurve >= 0)
        {
            EXPECT_FALSE(filter.IsCurveDirty(c.dirtyCurve)) << "published";
        }
    }
}

TEST(CFilterOutputFactories, SkipsABlockWhileAReaderHoldsTheLockAndCopiesOnTheNext)
{
    // The curve and the text are published once first, so the two changes made below are the only
    // ones pending when the lock is held.
    COutputsTestFilter filter(1, 1, 0);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    filter.SetCurve(0, 9.0f);
    filter.SetText(0, "new");

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    // One lock guards all the factories, so holding it through curve 0 blocks the publication of
    // the text as well. The two flags form a handshake: the test goes on once the lock is really
    // held, and the reader lets go only when told to.
    std::thread reader([&] {
        outputs.GetCurves().GetFactory(0).Lock();
        held = true;
        while (!release)
            std::this_thread::yield();
        outputs.GetCurves().GetFactory(0).Unlock();
    });
    while (!held)
        std::this_thread::yield();
    {
        CRealTimeProbe probe;
        // Nothing here may leave the test early: the thread is still running, and destroying a
        // std::thread that has not been joined ends the process. That calls for EXPECT rather than
        // ASSERT.
        EXPECT_FALSE(outputs.PublishFilterOutputs(filter));
        EXPECT_EQ(probe.Allocations(), 0);
        if (CRealTimeProbe::CountsBlockingCalls())
        {
            EXPECT_EQ(probe.BlockingCalls(), 0);
            EXPECT_EQ(probe.TryLocks(), 1) << "only the try-lock";
        }
    }
    EXPECT_TRUE(filter.IsCurveDirty(0)) << "a skipped block keeps the curve for the next one";
    // Must come before the join, which would otherwise wait forever for a thread that is waiting
    // for this flag.
    release = true;
    reader.join();

    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    EXPECT_FALSE(filter.IsCurveDirty(0));
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), 9.0f);
    // The first text outgrows the empty buffer: the other side copies it.
    EXPECT_TRUE(outputs.NotifyPublished(filter));
    EXPECT_EQ(Text(outputs.GetStrings(), 0), "new");
}

TEST(CFilterOutputFactories, SteadyPublicationsAllocateNothing)
{
    COutputsTestFilter filter(1, 1, 1);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    // At eight characters this is the longest text in the test, so the buffer sized for it can
    // take the others.
    filter.SetText(0, "-12.5 dB");
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    // The other side sizes the buffer for the first text.
    EXPECT_TRUE(outputs.NotifyPublished(filter));

    // The null comes before "+1.5 dB" on purpose: clearing the text must keep the buffer, or the
    // next text would have to allocate.
    const char* const texts[] = {"-3.0 dB", "-12.5 dB", "0.0 dB", nullptr, "+1.5 dB"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text != nullptr ? text : "<null>");
        filter.SetText(0, text);
        // Starts after SetText, so allocations made by the filter for its own text are not
        // counted.
        CRealTimeProbe probe;
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        EXPECT_EQ(probe.Allocations(), 0) << "texts no longer than one held before reuse its buffer";
    }
    CRealTimeProbe probe;
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    EXPECT_EQ(probe.Allocations(), 0);
    if (CRealTimeProbe::CountsBlockingCalls())
    {
        EXPECT_EQ(probe.BlockingCalls(), 0);
        // Even an unchanged text costs one try-lock, because texts are compared under the lock.
        EXPECT_EQ(probe.TryLocks(), 1) << "nothing changed: the try-lock and no notification";
    }
}

TEST(CFilterOutputFactories, ChangedConstantCurvesAndSurfacesArePublishedWithoutAllocating)
{
    COutputsTestFilter filter(2, 0, 1);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));

    // The outputs start at 0 and each number differs from the one before, so all three rounds
    // carry a real change, including the return to 0.
    for (float value : {2.0f, -1.5f, 0.0f})
    {
        SCOPED_TRACE(value);
        filter.SetCurve(1, value);
        filter.SetSurface(0, value);
        CRealTimeProbe probe;
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        EXPECT_EQ(probe.Allocations(), 0) << "the held copies take the new numbers in place";
        // Read after the allocation check, because reading makes a clone of its own.
        EXPECT_EQ(CurveValue(outputs.GetCurves(), 1), value);
    }
}

TEST(CFilterOutputFactories, ACurveTheHeldCopyCannotTakeInPlaceIsClonedByTheAnnouncementNotByTheAudioThread)
{
    COutputsTestFilter filter(2, 1, 0);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    EventLog log;
    log.Listen(outputs.GetCurves().GetFactory(0).GetValueChangedEvent(), "curve0");
    log.Listen(outputs.GetCurves().GetFactory(1).GetValueChangedEvent(), "curve1");
    // A first round of publishing and announcing uses up the initial flags, so the log below holds
    // only what this test changes.
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    outputs.NotifyPublished(filter);
    log.entries.clear();

    // Curve 0 becomes another class of function; curve 1 takes a new number in place.
    filter.SetCurveFunction(0, Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance());
    filter.SetCurve(1, 2.0f);
    {
        CRealTimeProbe probe;
        // Returns true although curve 0 was left out: curve 1 went through in the same call, and
        // the curve that needs a clone is only marked.
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        EXPECT_EQ(probe.Allocations(), 0) << "no clone on the audio thread";
    }
    EXPECT_TRUE(filter.IsCurveDirty(0)) << "left for the other side";
    EXPECT_FALSE(filter.IsCurveDirty(1));
    EXPECT_TRUE(outputs.IsCopyWanted());
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), 0.0f) << "readers keep the last copy until then";
    // Changed while the copy is pending. The refusal keeps 2 in the factory, and the 3 stays in
    // the filter for the publication after the announcement.
    filter.SetCurve(1, 3.0f);
    EXPECT_FALSE(outputs.PublishFilterOutputs(filter)) << "nothing is published while the copy waits";
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 1), 2.0f);

    // Clones curve 0 from the filter, clears its dirty mark and the request, and announces both
    // curves: 0 for the new clone and 1 for the number published earlier.
    EXPECT_TRUE(outputs.NotifyPublished(filter));
    EXPECT_FALSE(outputs.IsCopyWanted());
    EXPECT_FALSE(filter.IsCurveDirty(0));
    std::unique_ptr<Math::IFunction> copy(outputs.GetCurves().GetFactory(0).GetValue());
    // Read at 3 rather than through CurveValue, since at 0 the identity gives the same 0 as the
    // old constant.
    EXPECT_EQ(copy->Evaluate(3.0f), 3.0f) << "the identity";
    EXPECT_EQ(log.entries, (std::vector<std::string>{"curve0", "curve1"}));

    // Publishing goes on: curve 1's second number, and back to a constant on curve 0 (whose
    // held identity cannot take it either).
    log.entries.clear();
    filter.SetCurve(0, 5.0f);
    // The waiting 3 of curve 1 goes out in place, while curve 0 needs a clone again because a
    // constant does not fit into the held identity.
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 1), 3.0f);
    EXPECT_TRUE(outputs.IsCopyWanted());
    EXPECT_TRUE(outputs.NotifyPublished(filter));
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), 5.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"curve0", "curve1"}));
}

TEST(CFilterOutputFactories, ATextLongerThanTheHeldBufferIsCopiedByTheAnnouncementNotByTheAudioThread)
{
    COutputsTestFilter filter(1, 2, 0);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    filter.SetText(0, "-6.0 dB");
    filter.SetText(1, "on");
    // Publishing and then announcing gives the buffers their starting sizes: seven characters for
    // text 0 and two for text 1.
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    outputs.NotifyPublished(filter);
    EventLog log;
    log.Listen(outputs.GetStrings().GetFactory(0).GetInnerValueChangedEvent(), "text0 inner");
    log.Listen(outputs.GetStrings().GetFactory(0).GetValueChangedEvent(), "text0");
    log.Listen(outputs.GetStrings().GetFactory(1).GetValueChangedEvent(), "text1");
    log.Listen(outputs.GetCurves().GetFactory(0).GetValueChangedEvent(), "curve0");

    // Text 0 outgrows its buffer; text 1 and the curve change within what is held.
    filter.SetText(0, "-120.0 dB (clipped)");
    filter.SetText(1, "of");
    filter.SetCurve(0, 2.0f);
    {
        CRealTimeProbe probe;
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        EXPECT_EQ(probe.Allocations(), 0) << "no buffer grown on the audio thread";
    }
    EXPECT_TRUE(outputs.IsCopyWanted());
    EXPECT_EQ(Text(outputs.GetStrings(), 0), "-6.0 dB") << "readers keep the last copy until then";
    EXPECT_EQ(Text(outputs.GetStrings(), 1), "of");
    filter.SetText(1, "on");
    // The refusal covers the whole filter, not just the text that waits: text 1 would fit, but
    // readers keep "of".
    EXPECT_FALSE(outputs.PublishFilterOutputs(filter)) << "nothing is published while the copy waits";
    EXPECT_EQ(Text(outputs.GetStrings(), 1), "of");

    EXPECT_TRUE(outputs.NotifyPublished(filter));
    EXPECT_FALSE(outputs.IsCopyWanted());
    EXPECT_EQ(Text(outputs.GetStrings(), 0), "-120.0 dB (clipped)");
    // The inner event marks the moment the longer text is copied. The locked events follow, curves
    // before texts.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"text0 inner", "curve0", "text0", "text1"}));

    // The grown buffer takes the same length again without the other side, and a shorter text.
    log.entries.clear();
    // Nineteen characters once more, then six, then none. The first would need a new buffer if the
    // grown one had not been kept.
    const char* const texts[] = {"-119.5 dB (clipped)", "0.0 dB", nullptr};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text != nullptr ? text : "<null>");
        filter.SetText(0, text);
        CRealTimeProbe probe;
        EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
        EXPECT_EQ(probe.Allocations(), 0);
        EXPECT_FALSE(outputs.IsCopyWanted());
        EXPECT_EQ(Text(outputs.GetStrings(), 0), text != nullptr ? text : "<null>");
    }
    // Three publications of text 0 are covered by this single announcement, so it appears once,
    // with null as the final content.
    EXPECT_TRUE(outputs.NotifyPublished(filter));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"text0 inner", "text0", "text1"}))
        << "text 1 went back to \"on\" while the copy waited";
}

TEST(CFilterOutputFactoriesThread, AReaderAndTheRealTimeWriterShareTheFactories)
{
    COutputsTestFilter filter(1, 1, 1);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    // The writer runs until enough blocks got through the try-lock (bounded in time).
    constexpr int wanted = 300;
    // `done` and `published` are atomic because both threads use them while running. The plain
    // `blocks` belongs to the writer, and the test reads it only after the join.
    std::atomic<bool> done{false};
    std::atomic<int> published{0};
    int blocks = 0;

    std::thread writer([&] {
        // The deadline turns a writer that never gets through into a failed count at the end
        // instead of a test that hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (published < wanted && std::chrono::steady_clock::now() < deadline)
        {
            // As the host adapter's output push: the outputs stay while a copy is wanted.
            if (outputs.IsCopyWanted())
            {
                // NotifyPublished reads the filter while a copy is pending, so the writer must not
                // change an output until the request is gone.
                std::this_thread::yield();
                continue;
            }
            ++blocks;
            // The three values come from the block number so that the reader can judge them alone:
            // curves only rise, surfaces are never above 0, and texts begin with "block ".
            filter.SetCurve(0, static_cast<float>(blocks));
            filter.SetSurface(0, static_cast<float>(-blocks));
            const std::string text = "block " + std::to_string(blocks);
            filter.SetText(0, text.c_str());
            if (outputs.PublishFilterOutputs(filter))
                ++published;
        }
        done = true;
    });

    CCountingListener listener;
    int reads = 0;
    float lastCurve = 0.0f;
    bool ordered = true;
    bool wellFormed = true;
    // The second condition guarantees one full pass even if the writer finishes before the reader
    // has started.
    while (!done || reads == 0)
    {
        // Connecting and disconnecting on each pass changes the listener list while the writer is
        // publishing, so the events are exercised along with the values.
        outputs.GetStrings().GetFactory(0).GetValueChangedEvent().Connect(&listener);
        const float curve = CurveValue(outputs.GetCurves(), 0);
        // Curve values grow with the blocks, so a 7 read after an 8 would mean that an older copy
        // came back. Equal values are fine, since the reader may be faster than the writer.
        ordered = ordered && curve >= lastCurve;
        lastCurve = curve;
        const std::string text = Text(outputs.GetStrings(), 0);
        // Null is allowed because the reader may come before the first text has been copied. The
        // rfind call with position 0 tests only the beginning of the text.
        wellFormed = wellFormed && (text == "<null>" || text.rfind("block ", 0) == 0);
        std::unique_ptr<Math::IBinaryFunction> surface(outputs.GetSurfaces().GetFactory(0).GetValue());
        wellFormed = wellFormed && surface->Evaluate(0.0f, 0.0f) <= 0.0f;
        outputs.GetStrings().GetFactory(0).GetValueChangedEvent().Disconnect(&listener);
        // Copies what the writer could not take in place (a text outgrowing its buffer).
        outputs.NotifyPublished(filter);
        ++reads;
        std::this_thread::yield();
    }
    writer.join();
    // The writer may have ended with a copy still pending, and the publication below would then be
    // refused.
    outputs.NotifyPublished(filter);

    EXPECT_TRUE(ordered) << "a reader never sees an older curve after a newer one";
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(published.load(), wanted);
    // Whatever was skipped, one more publication brings the factories up to date.
    EXPECT_TRUE(outputs.PublishFilterOutputs(filter));
    // Compared with `blocks` and not `published`: blocks skipped because of a busy lock are
    // counted in the first only, and the filter holds the values of the last one.
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), static_cast<float>(blocks));
    EXPECT_EQ(Text(outputs.GetStrings(), 0), "block " + std::to_string(blocks));
}

TEST(CFilterOutputFactoriesThread, CurvesCopiedOnTheIdleSideWhileTheAudioThreadWaitsForThem)
{
    COutputsTestFilter filter(1, 0, 0);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    // Alternating between this function and a constant means the held copy never fits, so each
    // change has to go through the other side.
    const Math::IFunction& identity = Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
    constexpr int blocks = 400;
    std::atomic<bool> done{false};
    std::atomic<long> allocations{0};
    // The audio thread refreshes its curve only while no copy is wanted, as the host adapter's
    // output push does, switching between two classes of function every time.
    std::thread audio([&] {
        // Built on the audio thread, because the expected 0 concerns that thread; the clones are
        // made on the other one at the same time.
        CRealTimeProbe probe;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The block number advances only after a successful publication, so a refused block is set
        // and tried again. With 400 blocks the last is even, which makes the final curve the
        // constant 400.
        for (int block = 1; block <= blocks && std::chrono::steady_clock::now() < deadline;)
        {
            if (outputs.IsCopyWanted())
            {
                std::this_thread::yield();
                continue;
            }
            if (block % 2 == 0)
                filter.SetCurve(0, static_cast<float>(block));
            else
                filter.SetCurveFunction(0, identity);
            if (outputs.PublishFilterOutputs(filter))
                ++block;
        }
        // Stored before `done` is set, while the probe still exists.
        allocations = probe.Allocations();
        done = true;
    });
    // Without this loop the audio thread would stop at its first change of function, waiting for a
    // clone that nobody makes.
    while (!done)
    {
        outputs.NotifyPublished(filter);
        std::this_thread::yield();
    }
    audio.join();
    // The last constant replaces an identity and so needs a clone, which may still be pending when
    // the loop ends.
    outputs.NotifyPublished(filter);

    EXPECT_EQ(allocations.load(), 0) << "every clone was made on this side";
    EXPECT_FALSE(outputs.IsCopyWanted());
    EXPECT_EQ(CurveValue(outputs.GetCurves(), 0), static_cast<float>(blocks)) << "the last block's constant";
}

/// A timer provider whose ticks the test runs itself.
class CManualTimers : public System::ITimerProvider
{
public:
    // The interval is ignored, since ticks come only from Tick. The command is kept as a plain
    // pointer and is not deleted with this object.
    bool AddTimer(int, Core::ICommand* command) override
    {
        commands.push_back(command);
        return true;
    }
    // The command is taken off the list before it may be deleted, so a later Tick cannot reach it.
    // The pointer is passed by reference and set to null on deletion; without deletion the caller
    // keeps it as it was.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
    {
        commands.erase(std::remove(commands.begin(), commands.end(), command), commands.end());
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }
    // Commands must not add or remove timers from within Execute, as that would invalidate the
    // iterators of this loop.
    void Tick()
    {
        for (Core::ICommand* command : commands)
            command->Execute();
    }
    std::vector<Core::ICommand*> commands;
};

TEST(CFilterOutputFactoriesThread, TimerProxiesMirrorFactoriesThatTheAudioThreadWrites)
{
    COutputsTestFilter filter(1, 1, 0);
    System::CCriticalSection lock;
    CFilterOutputFactories outputs(filter, lock);
    CManualTimers timers;
    // Both proxies are declared after the factories and the timers they point to, so they are
    // destroyed before them.
    DataModel::TConstCaptureObjectTimerProxy<const char*, DataModel::Objects::IConstStringInfo,
                                             CFilterOutputFactories::CStringFactories::CFactory>
        text(&outputs.GetStrings().GetFactory(0), &timers);
    DataModel::TConstCaptureObjectTimerProxy<const Math::IFunction&, DataModel::Objects::IConstCurveInfo,
                                             CFilterOutputFactories::CCurveFactories::CFactory>
        curve(&outputs.GetCurves().GetFactory(0), &timers);
    EXPECT_STREQ(curve.GetInfo().GetName(), "curve0");

    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int block = 1; block <= 500; ++block)
        {
            // Waits before touching the filter, for the same reason as the host adapter's push:
            // the pending copy is read from it.
            while (outputs.IsCopyWanted())
                std::this_thread::yield();
            filter.SetCurve(0, static_cast<float>(block));
            filter.SetText(0, ("block " + std::to_string(block)).c_str());
            // The result is not checked here. A block that meets a busy lock is overtaken by the
            // next one, and the checks need only rising values, not each value.
            outputs.PublishFilterOutputs(filter);
        }
        done = true;
    });
    float last = 0.0f;
    bool ordered = true;
    while (!done)
    {
        // The idle side announces what the writer published, then the proxies tick.
        outputs.NotifyPublished(filter);
        // Ticks come after the announcement, because a proxy refreshes its copy only for a change
        // that has been announced. Curve values must not fall from one tick to the next.
        timers.Tick();
        ordered = ordered && curve.GetValue().Evaluate(0.0f) >= last;
        last = curve.GetValue().Evaluate(0.0f);
        std::this_thread::yield();
    }
    writer.join();
    // Whatever the writer left for this side (a text outgrowing its buffer) is copied now.
    outputs.NotifyPublished(filter);
    // Brings the proxy up to what has been announced so far and remembers that value as the
    // reference for the check below.
    timers.Tick();
    last = curve.GetValue().Evaluate(0.0f);
    // Publishes what a skipped last block may have left behind. From here on the test needs both
    // publications to succeed, hence ASSERT; the writer has been joined, so leaving early is
    // possible.
    ASSERT_TRUE(outputs.PublishFilterOutputs(filter));
    filter.SetCurve(0, 501.0f);
    filter.SetText(0, "last");
    ASSERT_TRUE(outputs.PublishFilterOutputs(filter));
    // The factory already holds 501, but no announcement has been made, so this tick must leave
    // the proxy at its old value.
    timers.Tick();
    EXPECT_EQ(curve.GetValue().Evaluate(0.0f), last) << "not announced yet: the proxy keeps its copy";
    // With the announcement made, the next tick carries both the text and the curve over to the
    // proxies.
    outputs.NotifyPublished(filter);
    timers.Tick();

    EXPECT_TRUE(ordered);
    EXPECT_STREQ(text.GetValue(), "last");
    EXPECT_EQ(curve.GetValue().Evaluate(0.0f), 501.0f);
}

} // namespace
} // namespace Orvex::Audio::Plugin
