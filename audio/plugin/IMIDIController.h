#pragma once

#include "audio/plugin/IAutomationSetting.h"
#include "audio/plugin/IMIDICCMessage.h"
#include "audio/plugin/IMIDICCSetting.h"
#include "core/IVector.h"

namespace Orvex::Audio::Plugin {

/// The MIDI and automation mapping of one plug-in instance: one control-change input setting
/// per framework input parameter ("Bypass" first), one control-change output setting and one
/// automation switch per output parameter, and the last control change received. The vectors
/// are never resized, so their records stay in place for the instance's life.
class IMIDIController
{
public:
    virtual const Containers::IVector<IMIDICCSetting>& GetMIDIInputSettings() const = 0;
    virtual Containers::IVector<IMIDICCSetting>& GetMIDIInputSettings() = 0;
    virtual const Containers::IVector<IMIDICCSetting>& GetMIDIOutputSettings() const = 0;
    virtual Containers::IVector<IMIDICCSetting>& GetMIDIOutputSettings() = 0;
    virtual const Containers::IVector<IAutomationSetting>& GetAutomationOutputSettings() const = 0;
    virtual Containers::IVector<IAutomationSetting>& GetAutomationOutputSettings() = 0;
    virtual IMIDICCMessage& GetLastMessage() = 0;
    virtual ~IMIDIController() = default;
};

} // namespace Orvex::Audio::Plugin
