#pragma once

#include "audio/plugin/CAudioPluginLegacyPreset.h"
#include "core/CStepGrowthStrategy.h"
#include "core/IVector.h"
#include "core/TDynamicCollection.h"
#include "core/TNCDynamicVector.h"

namespace Orvex::Audio::Plugin {

/// The built-in presets of the owner's filter, one entry each.
class CAudioPluginLegacyPresets : public CoreUtilities::TDynamicCollection<
                                      CAudioPluginLegacyPreset, IPreset, Containers::IVector<IPreset>,
                                      Core::TNCDynamicVector<CAudioPluginLegacyPreset, Core::CStepGrowthStrategy>>
{
public:
    /// [main-thread] The owner must outlive the list.
    explicit CAudioPluginLegacyPresets(IPresetsOwner& owner);
};

} // namespace Orvex::Audio::Plugin
