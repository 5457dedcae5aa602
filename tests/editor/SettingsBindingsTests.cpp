/*
 * Checks the bindings that present a MIDI setting, a plain value or a CCaptureParam as a float
 * parameter with a description. A write is converted to the target's type and reaches it at once,
 * and a read converts the target's present value back. Further tests follow notifications, edit
 * gestures and what remains after disconnecting. Bindings refer to the target they were made from,
 * so each test declares the target first and it outlives them.
 */
#include <gtest/gtest.h>

#include "audio/plugin/CMIDICCSetting.h"
#include "editor/settings/SettingsBindings.h"
#include "tests/support/CountingListener.h"

namespace {

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::EParamValueCurve;
using OrvexTest::CListening;

TEST(SettingsBindings, WritesAreConvertedToTheTargetsTypes)
{
    CMIDICCSetting setting;
    auto channel = NewChannelBinding(setting, true);
    auto controller = NewControllerBinding(setting);
    auto curve = NewCurveBinding(setting);

    struct Row
    {
        const char* name;
        DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>& binding;
        float written;
        int stored;
        // Lambdas without captures convert to this pointer type, so each row can bring its own
        // getter.
        int (*read)(const CMIDICCSetting&);
    };
    // The conversion cuts towards zero and does not round: 127.99 becomes 127, and -0.5 becomes 0
    // where rounding down would give -1.
    const Row rows[] = {
        {"channel 5.9", *channel, 5.9f, 5, [](const CMIDICCSetting& s) { return s.GetChannel(); }},
        {"controller 127.99", *controller, 127.99f, 127, [](const CMIDICCSetting& s) { return s.GetController(); }},
        {"controller -0.5", *controller, -0.5f, 0, [](const CMIDICCSetting& s) { return s.GetController(); }},
        {"curve 2.7", *curve, 2.7f, 2, [](const CMIDICCSetting& s) { return static_cast<int>(s.GetCurve()); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.binding.SetValue(row.written);
        EXPECT_EQ(row.read(setting), row.stored);
        // The binding reports what was stored and not what was written, so 5.9 reads back as 5.
        EXPECT_EQ(row.binding.GetValue(), static_cast<float>(row.stored));
    }

    // A curve index that names no curve reaches the setting, which keeps its curve.
    curve->SetValue(40.0f);
    // Curve 2 is left over from the last row above, the only one that writes the curve.
    EXPECT_EQ(setting.GetCurve(), static_cast<EParamValueCurve>(2));
}

TEST(SettingsBindings, FlagAndNumberBindingsConvertBothWays)
{
    Core::TValue<bool, Core::CEventProvider> flag(false);
    auto flagBinding = NewFlagBinding(flag);
    // A fraction such as 0.25 already switches the flag on. The number itself is not kept, so the
    // binding reads back 1.
    flagBinding->SetValue(0.25f);
    EXPECT_TRUE(flag.GetValue());
    EXPECT_EQ(flagBinding->GetValue(), 1.0f);
    flagBinding->SetValue(0.0f);
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(flagBinding->GetValue(), 0.0f);

    Core::TValue<double, Core::CEventProvider> rate(20.0);
    auto rateBinding = NewNumberBinding(rate, 1.0f, 500.0f, 20.0f);
    rateBinding->SetValue(1000.0f);
    // The binding passes out-of-range values on; the range is the control's business.
    EXPECT_EQ(rate.GetValue(), 1000.0);
    rate.SetValue(20.4);
    // The target holds a double and the read narrows it to float, hence the comparison with 20.4f
    // and not with the double 20.4.
    EXPECT_EQ(rateBinding->GetValue(), 20.4f);
}

TEST(SettingsBindings, DescriptionsFollowTheirUse)
{
    CMIDICCSetting setting;
    Core::TValue<bool, Core::CEventProvider> flag;
    Core::TValue<double, Core::CEventProvider> rate;
    CCaptureParam value;
    value.GetParamInfo().CopyFrom(
        DataModel::Objects::CParamInfo(1, 0.0f, 12.0f, 6.0f, "All response", "", "", nullptr, true));

    // The second argument selects the channel range: false gives 0 to 16 for inputs, true gives 1
    // to 16 for outputs. The default follows the lower end.
    auto inputChannel = NewChannelBinding(setting, false);
    auto outputChannel = NewChannelBinding(setting, true);
    auto controller = NewControllerBinding(setting);
    auto curve = NewCurveBinding(setting);
    auto flagBinding = NewFlagBinding(flag);
    auto rateBinding = NewNumberBinding(rate, 1.0f, 500.0f, 20.0f);
    auto valueBinding = NewCaptureParamBinding(value);

    struct Row
    {
        const char* name;
        // Refers to the description inside the binding, so the bindings must live as long as the
        // table.
        const DataModel::Objects::IConstParamInfo& info;
        int type;
        float minimum, maximum, defaultValue;
    };
    const Row rows[] = {
        {"input channel", inputChannel->GetInfo(), 1, 0, 16, 0},
        {"output channel", outputChannel->GetInfo(), 1, 1, 16, 1},
        {"controller", controller->GetInfo(), 1, 0, 127, 65},
        {"curve", curve->GetInfo(), 1, 0, 12, 6},
        {"flag", flagBinding->GetInfo(), 0, 0, 1, 0},
        {"rate", rateBinding->GetInfo(), 2, 1, 500, 20},
        {"capture value", valueBinding->GetInfo(), 1, 0, 12, 6},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.info.GetType(), row.type);
        EXPECT_EQ(row.info.GetMin(), row.minimum);
        EXPECT_EQ(row.info.GetMax(), row.maximum);
        EXPECT_EQ(row.info.GetDefault(), row.defaultValue);
    }
    // The binding takes over the whole description of the value it wraps, including the name, and
    // not just type and range.
    EXPECT_STREQ(valueBinding->GetInfo().GetName(), "All response");
}

TEST(SettingsBindings, EveryWriteNotifiesAlsoWhenNothingChanges)
{
    CMIDICCSetting setting;
    auto channel = NewChannelBinding(setting, true);
    CListening channelChanges(channel->GetValueChangedEvent());
    channel->SetValue(3.0f);
    channel->SetValue(3.0f);
    EXPECT_EQ(channelChanges.Count(), 2);

    CCaptureParam all;
    all.GetParamInfo().CopyFrom(DataModel::Objects::CParamInfo(1, 1.0f, 16.0f, 1.0f, "", "", "", nullptr, true));
    // Set before the listener is attached, so this write is not part of the counts below.
    all.SetValue(1.0f);
    auto allBinding = NewCaptureParamBinding(all);
    CListening allChanges(allBinding->GetValueChangedEvent());
    allBinding->SetValue(4.0f);
    allBinding->SetValue(4.0f);
    EXPECT_EQ(allChanges.Count(), 2);
    // Clamped by the value's own range, still notified.
    allBinding->SetValue(99.0f);
    EXPECT_EQ(all.GetValue(), 16.0f);
    EXPECT_EQ(allChanges.Count(), 3);
    // A write to the value by anything else reaches the binding too.
    all.SetValue(16.0f);
    // The value is already 16 after the clamp, so a write at the source counts even when it
    // changes nothing.
    EXPECT_EQ(allChanges.Count(), 4);
}

TEST(SettingsBindings, CaptureValueBindingFollowsTheValuesEditGestures)
{
    CCaptureParam value;
    auto binding = NewCaptureParamBinding(value);
    CListening begins(binding->GetBeginCaptureEvent());
    CListening ends(binding->GetEndCaptureEvent());

    // The gesture is passed on to the wrapped value, so both report the same state until it ends.
    binding->BeginCapture();
    EXPECT_TRUE(value.IsCaptured());
    EXPECT_TRUE(binding->IsCaptured());
    binding->EndCapture();
    EXPECT_FALSE(value.IsCaptured());
    EXPECT_FALSE(binding->IsCaptured());
    // Binding and value both take part in the gesture, yet the binding announces its begin and its
    // end just once.
    EXPECT_EQ(begins.Count(), 1);
    EXPECT_EQ(ends.Count(), 1);

    // Bindings without gesture members keep the gesture themselves.
    CMIDICCSetting setting;
    auto controller = NewControllerBinding(setting);
    CListening controllerBegins(controller->GetBeginCaptureEvent());
    controller->BeginCapture();
    EXPECT_TRUE(controller->IsCaptured());
    controller->EndCapture();
    EXPECT_FALSE(controller->IsCaptured());
    EXPECT_EQ(controllerBegins.Count(), 1);
}

TEST(SettingsBindings, DisconnectedBindingsReadTheirDefaultAndLeaveTheTargetAlone)
{
    CMIDICCSetting setting;
    setting.SetController(12);
    auto controller = NewControllerBinding(setting);
    controller->Disconnect();
    // 65 is the default from the controller binding's description. The setting still holds 12,
    // which the later check confirms after the write of 30 has been dropped.
    EXPECT_EQ(controller->GetValue(), 65.0f);
    controller->SetValue(30.0f);
    EXPECT_EQ(setting.GetController(), 12);

    CCaptureParam value;
    value.GetParamInfo().CopyFrom(DataModel::Objects::CParamInfo(1, 0.0f, 12.0f, 6.0f, "", "", "", nullptr, true));
    value.SetValue(3.0f);
    auto binding = NewCaptureParamBinding(value);
    CListening changes(binding->GetValueChangedEvent());
    // The listener is attached before this call, so its count of 0 after the change to 4 shows
    // that the binding no longer follows the value. The read gives the default 6 and not the 3
    // last set.
    binding->Disconnect();
    EXPECT_EQ(binding->GetValue(), 6.0f);
    value.SetValue(4.0f);
    EXPECT_EQ(changes.Count(), 0);
}

} // namespace
