#pragma once

#include "core/IEventProvider.h"

namespace Orvex::Audio::Plugin {

/// Read side of a MIDI control change: channel (1 to 16), controller number and value
/// (0 to 127).
class IConstMIDICCMessage
{
public:
    virtual int GetChannel() const = 0;
    virtual int GetController() const = 0;
    virtual int GetValue() const = 0;
    /// Notified on the thread that changes the message (the audio thread for the last
    /// control change of an instance).
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual ~IConstMIDICCMessage() = default;

    /// [any-thread] Goes up by one at every notification of the changed event, so that a
    /// reader on another thread can see a change without connecting to the event.
    virtual unsigned GetChangeCount() const = 0;
};

} // namespace Orvex::Audio::Plugin
