#pragma once

#include "audio/plugin/IConstMIDICCMessage.h"

namespace Orvex::Audio::Plugin {

/// A MIDI control change that can be changed.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetController(int controller) = 0;
    virtual void SetValue(int value) = 0;
    /// Takes the source's value, channel and controller. Without force nothing happens when
    /// all three are already the same; otherwise the changed event is notified once.
    virtual void Set(const IConstMIDICCMessage& source, bool force) = 0;
};

} // namespace Orvex::Audio::Plugin
