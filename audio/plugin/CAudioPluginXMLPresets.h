#pragma once

#include "audio/plugin/CAudioPluginXMLPreset.h"
#include "core/CStepGrowthStrategy.h"
#include "core/IVector.h"
#include "core/TDynamicCollection.h"
#include "core/TNCDynamicVector.h"

namespace Orvex::Audio::Plugin {

/// The presets of the owner's factory bank, "PresetCount" entries named "Preset0" and on.
class CAudioPluginXMLPresets
    : public CoreUtilities::TDynamicCollection<CAudioPluginXMLPreset, IPreset, Containers::IVector<IPreset>,
                                               Core::TNCDynamicVector<CAudioPluginXMLPreset, Core::CStepGrowthStrategy>>
{
public:
    /// The most entries a bank may declare; a larger "PresetCount" is cut to it, so that a
    /// damaged bank cannot make the instance allocate without bound.
    static const int MaxCount = 16384;

    /// [main-thread] One entry per preset that the bank's "PresetCount" declares: none when
    /// the count is missing, not an integer or negative. The owner must outlive the list.
    explicit CAudioPluginXMLPresets(IPresetsOwner& owner);
};

} // namespace Orvex::Audio::Plugin
