/*
 * Checks wrappers that present a property of some object, such as a flag, a count or a bound, as a
 * float parameter. Each wrapper is built from a target, its getter and, when writable, its setter,
 * so reads fetch the live state and writes convert the float and call the target. The changed
 * event passed in decides who announces a change: with an event, the target's own notifications
 * are relayed; with a null event, the wrapper announces its own writes and changes made elsewhere
 * go unreported. After disconnecting, reads fall back to the default in the wrapper's description.
 */
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/CEnable.h"
#include "core/CEventProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CCaptureParamTimerProxy.h"
#include "datamodel/CCurveFromParamOverTime.h"
#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/DataModelValueWrappers.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CFakeClock;
using OrvexTest::CFakeTimerProvider;
using OrvexTest::CListening;

namespace {

/// A collection count that, like the skin collections, notifies only real changes and takes
/// whatever it is given.
class CCollection : public virtual Containers::ICount
{
public:
    int GetCount() const override { return count; }
    void SetCount(int value) override
    {
        // Recorded before the comparison, so a request that changes nothing is still visible to
        // the test.
        requests.push_back(value);
        if (value == count)
            return;
        count = value;
        // Sent after the count is stored, so a listener that reads it back sees the new number.
        countChanged.Notify();
    }
    Core::CEventProvider countChanged;
    // The integers as they arrived, which shows how the wrapper rounded the floats.
    std::vector<int> requests;

private:
    int count = 0;
};

// With followEvent the wrapper relays the flag's own event; without it the null event makes the
// wrapper announce each write itself. The caller owns the returned object, and the target must
// outlive it.
CEnableValueWrapper* NewEnabledWrapper(Core::CEnable& target, bool followEvent)
{
    return new CEnableValueWrapper(&target, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                   nullptr, followEvent ? &target.GetEnabledChangedEvent() : nullptr, nullptr, nullptr);
}

} // namespace

TEST(DataModelValueWrappers, AnEnabledFlagTakesAnyNonZeroNumberAsEnabled)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        float written;
        bool enabled;
    };
    // NaN compares unequal to zero, so a plain test against zero would enable the flag; the
    // expected result is disabled. Negative zero equals zero and disables as well.
    const Row rows[] = {{0.5f, true}, {-1.0f, true}, {1.0f, true}, {0.0f, false}, {-0.0f, false}, {nan, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.written);
        Core::CEnable target;
        // Starts from the opposite state, so the expected result can only come from the write.
        target.SetEnabled(!row.enabled);
        std::unique_ptr<CEnableValueWrapper> wrapper(NewEnabledWrapper(target, true));
        wrapper->SetValue(row.written);
        EXPECT_EQ(row.enabled, target.IsEnabled());
        EXPECT_EQ(row.enabled ? 1.0f : 0.0f, wrapper->GetValue());
    }
}

TEST(DataModelValueWrappers, AnEnabledFlagNotifiesPerChangeWhenFollowedAndPerWriteWhenNot)
{
    Core::CEnable target;
    std::unique_ptr<CEnableValueWrapper> factoryMade(NewEnabledWrapper(target, true));
    std::unique_ptr<CEnableValueWrapper> dialogMade(NewEnabledWrapper(target, false));
    CListening followed(factoryMade->GetValueChangedEvent());
    CListening unfollowed(dialogMade->GetValueChangedEvent());
    factoryMade->SetValue(1.0f);
    EXPECT_EQ(0, followed.Count()) << "already enabled: the flag announced nothing";
    dialogMade->SetValue(1.0f);
    dialogMade->SetValue(1.0f);
    EXPECT_EQ(2, unfollowed.Count());
    // This is the first real change of the flag, as the earlier writes of 1 met an enabled target.
    // The following wrapper therefore counts 1, while the other stays at its own 2 writes.
    target.SetEnabled(false);
    EXPECT_EQ(1, followed.Count());
    EXPECT_EQ(2, unfollowed.Count()) << "a change by other code is seen only on the next read";
    EXPECT_EQ(0.0f, dialogMade->GetValue());
}

TEST(DataModelValueWrappers, ACountIsTruncatedTowardZeroAndNotifiesOnlyRealChanges)
{
    CCollection collection;
    CCountValueWrapper wrapper(&collection, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr,
                               nullptr, &collection.countChanged, nullptr, nullptr);
    CListening changed(wrapper.GetValueChangedEvent());
    wrapper.SetValue(2.9f);
    // Truncation gives -2, where rounding down would give -3.
    wrapper.SetValue(-2.9f);
    EXPECT_EQ((std::vector<int>{2, -2}), collection.requests);
    EXPECT_EQ(2, changed.Count());
    wrapper.SetValue(-2.0f);
    EXPECT_EQ(2, changed.Count()) << "the collection holds that count already";
    EXPECT_EQ(-2.0f, wrapper.GetValue());

    // The read-only form takes no setter. It hears the collection's event, so a count set directly
    // on the collection is announced as well.
    CConstCountValueWrapper foreachCount(&collection, &Containers::IConstCount::GetCount, &collection.countChanged,
                                         nullptr, nullptr);
    CListening foreachChanged(foreachCount.GetValueChangedEvent());
    collection.SetCount(7);
    EXPECT_EQ(1, foreachChanged.Count());
    EXPECT_EQ(7.0f, foreachCount.GetValue());
}

TEST(DataModelValueWrappers, ARefreshPeriodReachesTheTimerUnchangedAndEveryWriteNotifies)
{
    // Declared first and so destroyed last: the proxy and the timer go while the fake clock is
    // still installed. The proxy in turn follows the timer provider, which must still exist when
    // the proxy is destroyed.
    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam source;
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CRefreshTimeValueWrapper wrapper(&proxy, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
    wrapper.GetMutableInfo().CopyFrom(CParamInfo(1, 0.0f, 1000000.0f, 50.0f, "Refresh", "ms", "", nullptr, true));
    CListening changed(wrapper.GetValueChangedEvent());
    EXPECT_EQ(50.0f, wrapper.GetValue());
    // Twice the description's maximum of 1000000, so a clamp in the wrapper would show. The number
    // is exactly representable as a float, so the comparison as an integer is exact.
    wrapper.SetValue(2000000.0f);
    wrapper.SetValue(2000000.0f);
    EXPECT_EQ(2000000, proxy.GetRefreshTime());
    // The fake provider replaces the entry of a command that is added again, so a change of period
    // must leave one timer. This assertion stops the test before the first entry is read from an
    // empty list.
    ASSERT_EQ(1, timer.Count());
    EXPECT_EQ(2000000, timer.Entries()[0].period);
    EXPECT_EQ(2, changed.Count());
}

TEST(DataModelValueWrappers, TheDiffModeOfALinkIsReadLiveButNeverAnnounced)
{
    CCaptureParamLink link;
    CParamLinkDiffModeValueWrapper wrapper(&link, &CCaptureParamLink::GetDiffMode, &CCaptureParamLink::SetDiffMode,
                                           nullptr, nullptr, nullptr, nullptr, nullptr);
    CListening changed(wrapper.GetValueChangedEvent());
    // Changed behind the wrapper's back: the getter sees it on the next read, but with no event
    // given there is nothing to relay.
    link.SetDiffMode(true);
    EXPECT_EQ(1.0f, wrapper.GetValue());
    EXPECT_EQ(0, changed.Count());
    wrapper.SetValue(0.0f);
    EXPECT_FALSE(link.GetDiffMode());
    EXPECT_EQ(1, changed.Count());
}

TEST(DataModelValueWrappers, TheThreeCompanionsOfADescriptionNotifyTogetherOnARename)
{
    CParamInfo info(2, -10.0f, 10.0f, 1.0f, "Gain", "dB", "", nullptr, true);
    IParamInfo* writable = &info;
    // The three wrappers share the one changed event of the description, which does not say what
    // changed. A rename or a new minimum therefore notifies the wrapper of the default value too,
    // though its number stays at 1.
    CParamInfoValueWrapper defaultValue(writable, &IConstParamInfo::GetDefault, &IParamInfo::SetDefault, nullptr,
                                        nullptr, &info.GetChangedEvent(), nullptr, nullptr);
    CParamInfoValueWrapper minimum(writable, &IConstParamInfo::GetMin, &IParamInfo::SetMin, nullptr, nullptr,
                                   &info.GetChangedEvent(), nullptr, nullptr);
    CConstParamInfoValueWrapper maximum(&info, &IConstParamInfo::GetMax, &info.GetChangedEvent(), nullptr, nullptr);
    CListening defaultChanged(defaultValue.GetValueChangedEvent());
    CListening minChanged(minimum.GetValueChangedEvent());
    CListening maxChanged(maximum.GetValueChangedEvent());
    info.SetName("Gain 2");
    EXPECT_EQ(1, defaultChanged.Count());
    EXPECT_EQ(1, minChanged.Count());
    EXPECT_EQ(1, maxChanged.Count());
    minimum.SetValue(-20.0f);
    EXPECT_EQ(-20.0f, info.GetMin());
    EXPECT_EQ(2, defaultChanged.Count());
    // The description already holds -20 and stays silent, and the wrapper adds no notification of
    // its own because it follows an event. The count stays at 2: the rename and the first write.
    minimum.SetValue(-20.0f);
    EXPECT_EQ(2, minChanged.Count()) << "the description notifies numbers only on a real change";
    EXPECT_EQ(1.0f, defaultValue.GetValue());
    EXPECT_EQ(10.0f, maximum.GetValue());
}

TEST(DataModelValueWrappers, TheLiveStateOfAModelIsFollowedReadOnly)
{
    Core::CEnable model;
    CConstEnableValueWrapper alive(&model, &Core::IConstEnable::IsEnabled, &model.GetEnabledChangedEvent(), nullptr,
                                   nullptr);
    CListening changed(alive.GetValueChangedEvent());
    EXPECT_EQ(1.0f, alive.GetValue());
    model.SetEnabled(false);
    EXPECT_EQ(0.0f, alive.GetValue());
    EXPECT_EQ(1, changed.Count());
}

TEST(DataModelValueWrappers, GesturesStayWithTheWrapperAndNeverReachTheTarget)
{
    CCaptureParamLink link;
    CReverseValueWrapper wrapper(&link, &IReverse::IsReversed, &IReverse::SetReverse, nullptr, nullptr,
                                 &link.GetReverseChangedEvent(), nullptr, nullptr);
    CListening began(wrapper.GetBeginCaptureEvent());
    CListening ended(wrapper.GetEndCaptureEvent());
    wrapper.BeginCapture();
    wrapper.BeginCapture();
    // A single end closes the gesture that was begun twice, so one begin and one end are
    // announced.
    wrapper.EndCapture();
    EXPECT_FALSE(wrapper.IsCaptured());
    EXPECT_EQ(1, began.Count());
    EXPECT_EQ(1, ended.Count());
    CListening changed(wrapper.GetValueChangedEvent());
    // Expecting exactly 1 also rules out a double report, one from the link's event and one from
    // the wrapper itself.
    wrapper.SetValue(1.0f);
    EXPECT_TRUE(link.IsReversed());
    EXPECT_EQ(1, changed.Count());
}

TEST(DataModelValueWrappers, DisconnectedReadsTheDefaultAndEachWriteNotifiesItself)
{
    Core::CEnable target;
    std::unique_ptr<CEnableValueWrapper> wrapper(NewEnabledWrapper(target, true));
    // The default of 0 differs from the target's enabled state, which would read as 1, so the read
    // after Disconnect shows where the value comes from.
    wrapper->GetMutableInfo().CopyFrom(CParamInfo(0, 0.0f, 1.0f, 0.0f, "Enabled", "", "", nullptr, true));
    CListening changed(wrapper->GetValueChangedEvent());
    wrapper->Disconnect();
    EXPECT_EQ(0.0f, wrapper->GetValue());
    // The write no longer reaches the target, which stays enabled, but the wrapper still notifies
    // once. The target's later change is not heard, so the count remains 1.
    wrapper->SetValue(0.0f);
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_EQ(1, changed.Count());
    target.SetEnabled(false);
    EXPECT_EQ(1, changed.Count());
}

TEST(DataModelValueWrappers, APausedCompanionPausesItsParameterProxyAndAnnouncesEveryWrite)
{
    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0f);
    CCaptureParamTimerProxy proxy(&source, &timer);
    CParamTimerProxyPausedValueWrapper paused(&proxy, &CCaptureParamTimerProxy::IsPaused,
                                              &CCaptureParamTimerProxy::SetPaused, nullptr, nullptr, nullptr, nullptr,
                                              nullptr);
    CListening changed(paused.GetValueChangedEvent());
    CListening proxyChanged(proxy.GetValueChangedEvent());
    paused.SetValue(1.0f);
    paused.SetValue(1.0f);
    EXPECT_TRUE(proxy.IsPaused());
    EXPECT_EQ(1.0f, paused.GetValue());
    EXPECT_EQ(2, changed.Count());
    // Written during the pause: 100 ms of timer runs must deliver nothing. The change is kept
    // rather than dropped, and 50 ms after resuming it arrives as one notification.
    source.SetValue(0.5f);
    timer.Advance(100);
    EXPECT_EQ(0, proxyChanged.Count());
    paused.SetValue(0.0f);
    timer.Advance(50);
    EXPECT_EQ(1, proxyChanged.Count());
}

TEST(DataModelValueWrappers, ThePausedStateOfAHistoryIsWrittenAndAnnouncedByTheWrapper)
{
    CFakeClock clock;
    CFakeTimerProvider timer;
    CCaptureParam source;
    CCurveFromParamOverTime history(&source, &timer);
    CCurveFromParamOverTimePausedValueWrapper paused(&history, &CCurveFromParamOverTime::IsPaused,
                                                     &CCurveFromParamOverTime::SetPaused, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr);
    CListening changed(paused.GetValueChangedEvent());
    // Any non-zero number pauses, so 0.5 is stored as true and reads back as 1, not 0.5.
    paused.SetValue(0.5f);
    EXPECT_TRUE(history.IsPaused());
    EXPECT_EQ(1.0f, paused.GetValue());
    history.SetPaused(false);
    EXPECT_EQ(0.0f, paused.GetValue());
    EXPECT_EQ(1, changed.Count()) << "a change by other code is not announced";
}
