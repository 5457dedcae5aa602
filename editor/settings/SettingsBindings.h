#pragma once

// The float bindings through which the settings panes' controls edit plain flags and
// numbers, MIDI control-change settings and the panes' own capture values. Each New...
// function builds a binding with its description already filled in; the caller owns it and
// deletes it before its target.

#include <memory>

#include "audio/plugin/IMIDICCSetting.h"
#include "core/CEventProvider.h"
#include "core/IEnable.h"
#include "core/TValue.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/EParamValueCurve.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TCaptureValueWrapper.h"

namespace Orvex::Audio::Plugin {

template <class Target, class T, class Stored>
using TSettingsBinding =
    DataModel::TCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, T,
                                    Stored, Core::CEventProvider>;

/// A flag: false reads 0, true 1; any write other than 0 stores true. Notifies every write.
using CSettingsFlagBinding = TSettingsBinding<Core::TValue<bool, Core::CEventProvider>, bool, bool>;
/// A double, read as the nearest float. Notifies every write.
using CSettingsNumberBinding = TSettingsBinding<Core::TValue<double, Core::CEventProvider>, double, double>;
/// The channel or the controller of a MIDI CC setting, written truncated toward zero.
using CMIDICCNumberBinding = TSettingsBinding<IMIDICCSetting, int, int>;
/// The response curve of a MIDI CC setting, as its index.
using CMIDICCCurveBinding = TSettingsBinding<IMIDICCSetting, DataModel::Objects::EParamValueCurve, int>;
/// A pane's own capture value: follows its value-set event (so every write notifies, also
/// one that the value's range absorbs) and its edit gestures.
using CCaptureParamBinding = TSettingsBinding<DataModel::Objects::CCaptureParam, float, float>;
/// The enabled state of a control or a setting.
using CEnableBinding = TSettingsBinding<Core::IEnable, bool, bool>;

/// Boolean, 0 to 1, default 0.
std::unique_ptr<CSettingsFlagBinding> NewFlagBinding(Core::TValue<bool, Core::CEventProvider>& flag);
/// Float, minimum to maximum, with the given default.
std::unique_ptr<CSettingsNumberBinding> NewNumberBinding(Core::TValue<double, Core::CEventProvider>& number,
                                                         float minimum, float maximum, float defaultValue);
/// Integer 1 to 16 (output) or 0 to 16 (input), default the minimum.
std::unique_ptr<CMIDICCNumberBinding> NewChannelBinding(IMIDICCSetting& setting, bool output);
/// Integer 0 to 127, default 65.
std::unique_ptr<CMIDICCNumberBinding> NewControllerBinding(IMIDICCSetting& setting);
/// Integer 0 to 12, default 6 (linear).
std::unique_ptr<CMIDICCCurveBinding> NewCurveBinding(IMIDICCSetting& setting);
/// A copy of the value's own description.
std::unique_ptr<CCaptureParamBinding> NewCaptureParamBinding(DataModel::Objects::CCaptureParam& value);
/// Boolean, 0 to 1, default 0; notifies every write.
std::unique_ptr<CEnableBinding> NewEnableBinding(Core::IEnable& enable);

} // namespace Orvex::Audio::Plugin
