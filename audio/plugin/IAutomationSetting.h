#pragma once

#include "core/IEnable.h"

namespace Orvex::Audio::Plugin {

/// The automation output switch of one output parameter: when enabled, the parameter's value
/// goes to the host as automation, otherwise as a plain value.
class IAutomationSetting : public virtual Core::IEnable
{
public:
    /// Notified after the enabled-changed event whenever any setting of the record changes.
    virtual Core::IEventProvider& GetSettingsChangedEvent() = 0;
};

} // namespace Orvex::Audio::Plugin
