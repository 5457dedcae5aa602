#pragma once

#include "audio/plugin/CMIDICCSetting.h"
#include "core/IConstVector.h"
#include "core/IVector.h"
#include "core/TDynamicCollection.h"
#include "serialization/TVectorDeSerializer.h"
#include "serialization/TVectorSerializer.h"

namespace Orvex::Audio::Plugin {

/// The vector, collection and list serializers of MIDI CC settings, one per parameter.
/// Collections are sized once by their owner and read back position by position: the stored
/// count is not read, missing items keep their state, surplus items are ignored.
using CMIDICCSettingsVector =
    Core::TDynamicVector<CMIDICCSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<CMIDICCSetting>>;
using CMIDICCSettingsCollection =
    CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting, Containers::IVector<IMIDICCSetting>,
                                      CMIDICCSettingsVector>;
using CMIDICCSettingsSerializer = Serialization::TVectorSerializer<CMIDICCSettingsVector>;
using CMIDICCSettingsDeSerializer = Serialization::TVectorDeSerializer<CMIDICCSettingsVector>;

/// [main-thread] For each index below the smaller count sets on the destination record, in
/// this order, the source's channel, enabled flag, controller, curve, maximum and minimum.
/// Takes no lock, never resizes; each record's setters notify its own events.
void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination);

} // namespace Orvex::Audio::Plugin
