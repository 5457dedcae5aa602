/*
 * Wraps plain settings values as parameters with a type, range and default, so that controls and
 * links can handle them all alike. Each factory passes the target's address with a getter and a
 * setter, then either lets Described fill in the description or copies it from the value. The
 * caller owns the binding, and the target has to outlive it.
 */
#include "editor/settings/SettingsBindings.h"

namespace Orvex::Audio::Plugin {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;

namespace {

constexpr int BooleanType = 0;
constexpr int IntegerType = 1;
constexpr int FloatType = 2;

// Sets the description on the finished binding and passes the same object on, so a factory can do
// everything in one return expression. Limits are floats for every type, so a flag runs from 0 to
// 1.
template <class Binding>
std::unique_ptr<Binding> Described(std::unique_ptr<Binding> binding, int type, float minimum, float maximum,
                                   float defaultValue)
{
    binding->GetMutableInfo().CopyFrom(CParamInfo(type, minimum, maximum, defaultValue, "", "", "", nullptr, true));
    return binding;
}

} // namespace

std::unique_ptr<CSettingsFlagBinding> NewFlagBinding(Core::TValue<bool, Core::CEventProvider>& flag)
{
    using TFlag = Core::TValue<bool, Core::CEventProvider>;
    // The five nulls stand where NewCaptureParamBinding passes the two capture methods and the
    // three events; this binding is given none of them.
    return Described(std::make_unique<CSettingsFlagBinding>(&flag, &TFlag::GetValue, &TFlag::SetValue, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr),
                     BooleanType, 0.0f, 1.0f, 0.0f);
}

// The limits only describe the number; nothing here clamps its current value to them.
std::unique_ptr<CSettingsNumberBinding> NewNumberBinding(Core::TValue<double, Core::CEventProvider>& number,
                                                         float minimum, float maximum, float defaultValue)
{
    using TNumber = Core::TValue<double, Core::CEventProvider>;
    return Described(std::make_unique<CSettingsNumberBinding>(&number, &TNumber::GetValue, &TNumber::SetValue, nullptr,
                                                              nullptr, nullptr, nullptr, nullptr),
                     FloatType, minimum, maximum, defaultValue);
}

std::unique_ptr<CMIDICCNumberBinding> NewChannelBinding(IMIDICCSetting& setting, bool output)
{
    // The minimum is also the default: an output gets 1 to 16 starting at 1, an input 0 to 16
    // starting at 0. Channel 0 is thus offered for inputs only.
    const float minimum = output ? 1.0f : 0.0f;
    return Described(std::make_unique<CMIDICCNumberBinding>(&setting, &IMIDICCSetting::GetChannel,
                                                            &IMIDICCSetting::SetChannel, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr),
                     IntegerType, minimum, 16.0f, minimum);
}

std::unique_ptr<CMIDICCNumberBinding> NewControllerBinding(IMIDICCSetting& setting)
{
    // MIDI controller numbers are 7-bit values, hence the upper limit of 127.
    return Described(std::make_unique<CMIDICCNumberBinding>(&setting, &IMIDICCSetting::GetController,
                                                            &IMIDICCSetting::SetController, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr),
                     IntegerType, 0.0f, 127.0f, 65.0f);
}

std::unique_ptr<CMIDICCCurveBinding> NewCurveBinding(IMIDICCSetting& setting)
{
    // The curve is handled as an index: 0 to 12 gives 13 choices, and the default 6 is the middle
    // one.
    return Described(std::make_unique<CMIDICCCurveBinding>(&setting, &IMIDICCSetting::GetCurve,
                                                           &IMIDICCSetting::SetCurveIndex, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr),
                     IntegerType, 0.0f, 12.0f, 6.0f);
}

std::unique_ptr<CCaptureParamBinding> NewCaptureParamBinding(CCaptureParam& value)
{
    // Here the source has capture methods and events of its own, so the binding gets them as well
    // and can take part in begin and end of an edit.
    auto binding = std::make_unique<CCaptureParamBinding>(&value, &CCaptureParam::GetValue, &CCaptureParam::SetValue,
                                                          &CCaptureParam::BeginCapture, &CCaptureParam::EndCapture,
                                                          &value.GetValueSetEvent(), &value.GetBeginCaptureEvent(),
                                                          &value.GetEndCaptureEvent());
    // Copied once, at creation, so the binding starts with the value's own type and range instead
    // of fixed ones.
    binding->GetMutableInfo().CopyFrom(value.GetInfo());
    return binding;
}

// CSettingsPane uses this as a target of its lock link: 1 enables the control and 0 disables it.
std::unique_ptr<CEnableBinding> NewEnableBinding(Core::IEnable& enable)
{
    return Described(std::make_unique<CEnableBinding>(&enable, &Core::IConstEnable::IsEnabled,
                                                      &Core::IEnable::SetEnabled, nullptr, nullptr, nullptr, nullptr,
                                                      nullptr),
                     BooleanType, 0.0f, 1.0f, 0.0f);
}

} // namespace Orvex::Audio::Plugin
