#pragma once

#include "audio/plugin/IMIDICCMessage.h"
#include "core/CEventProvider.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// The last control change that reached a plug-in instance: all numbers 0 until the first
/// one arrives. Written on one thread (the audio thread), read anywhere: the numbers and the
/// change count are atomics. The changed event is a plain event provider. The setters notify
/// it on the writing thread; the audio thread writes through Store instead, which only
/// counts, and NotifyStored notifies on a thread that may wait. Listeners on other threads
/// must not connect to it while the audio thread runs (use `CConstMIDICCMessageTimerProxy`,
/// which polls the change count).
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    CMIDICCMessage();
    ~CMIDICCMessage() override;

    /// [any-thread]
    int GetChannel() const override;
    int GetController() const override;
    int GetValue() const override;
    unsigned GetChangeCount() const override;
    Core::IEventProvider& GetChangedEvent() const override;

    /// [audio-thread] Each stores and notifies only when the value changes. Never allocate.
    void SetChannel(int channel) override;
    void SetController(int controller) override;
    void SetValue(int value) override;
    /// [audio-thread] The host adapter calls it with force after each block that carried a
    /// control change, so that a repeated identical message is announced too.
    void Set(const IConstMIDICCMessage& source, bool force) override;

    /// [audio-thread] Takes the three numbers and counts a change, also when they are the
    /// same, without notifying: plain stores of the one writer, no read-modify-write.
    void Store(int channel, int controller, int value);
    /// [any-thread but the audio thread] Notifies the changed event once when Store counted a
    /// change since the last call; true when it did.
    bool NotifyStored();

private:
    void NotifyChanged();

    std::atomic<int> m_channel;
    std::atomic<int> m_controller;
    std::atomic<int> m_value;
    std::atomic<unsigned> m_changeCount;
    /// Stores counted by Store, and how many of them NotifyStored has seen.
    std::atomic<unsigned> m_stored;
    std::atomic<unsigned> m_announced;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Orvex::Audio::Plugin
