#pragma once

#include "audio/plugin/CAutomationSetting.h"
#include "core/TDynamicCollection.h"
#include "serialization/TVectorDeSerializer.h"
#include "serialization/TVectorSerializer.h"

namespace Orvex::Audio::Plugin {

/// The vector, collection and list serializers of automation switches, one per output
/// parameter. Collections are sized once by their owner and read back position by position:
/// the stored count is not read, missing items keep their state, surplus items are ignored.
using CAutomationSettingsVector =
    Core::TDynamicVector<CAutomationSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<CAutomationSetting>>;
using CAutomationSettingsCollection =
    CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting, Containers::IVector<IAutomationSetting>,
                                      CAutomationSettingsVector>;
using CAutomationSettingsSerializer = Serialization::TVectorSerializer<CAutomationSettingsVector>;
using CAutomationSettingsDeSerializer = Serialization::TVectorDeSerializer<CAutomationSettingsVector>;

} // namespace Orvex::Audio::Plugin
