/*
 * Holds the latest control change in atomics and announces it in two ways. The setters and Set
 * count a change and notify listeners before they return. Store advances two counters and leaves
 * the notification to a later NotifyStored call on another thread. Comparing and storing are
 * separate steps, so the class relies on a single writer.
 */
#include "audio/plugin/CMIDICCMessage.h"

namespace Orvex::Audio::Plugin {

CMIDICCMessage::CMIDICCMessage()
    : m_channel(0), m_controller(0), m_value(0), m_changeCount(0), m_stored(0), m_announced(0)
{
}

CMIDICCMessage::~CMIDICCMessage() = default;

int CMIDICCMessage::GetChannel() const { return m_channel.load(std::memory_order_relaxed); }

int CMIDICCMessage::GetController() const { return m_controller.load(std::memory_order_relaxed); }

int CMIDICCMessage::GetValue() const { return m_value.load(std::memory_order_relaxed); }

// Acquire pairs with the release in the writers: load the count first, then the numbers, to get
// numbers at least as new as that count.
unsigned CMIDICCMessage::GetChangeCount() const { return m_changeCount.load(std::memory_order_acquire); }

Core::IEventProvider& CMIDICCMessage::GetChangedEvent() const { return m_changedEvent; }

void CMIDICCMessage::SetChannel(int channel)
{
    if (channel != GetChannel())
    {
        m_channel.store(channel, std::memory_order_relaxed);
        NotifyChanged();
    }
}

void CMIDICCMessage::SetController(int controller)
{
    if (controller != GetController())
    {
        m_controller.store(controller, std::memory_order_relaxed);
        NotifyChanged();
    }
}

void CMIDICCMessage::SetValue(int value)
{
    if (value != GetValue())
    {
        m_value.store(value, std::memory_order_relaxed);
        NotifyChanged();
    }
}

void CMIDICCMessage::Set(const IConstMIDICCMessage& source, bool force)
{
    // The source is read once into locals, so the comparison and the stores use the same three
    // numbers even if it changes meanwhile.
    const int value = source.GetValue();
    const int channel = source.GetChannel();
    const int controller = source.GetController();
    if (!force && value == GetValue() && channel == GetChannel() && controller == GetController())
        return;
    m_value.store(value, std::memory_order_relaxed);
    m_channel.store(channel, std::memory_order_relaxed);
    m_controller.store(controller, std::memory_order_relaxed);
    NotifyChanged();
}

void CMIDICCMessage::Store(int channel, int controller, int value)
{
    m_value.store(value, std::memory_order_relaxed);
    m_channel.store(channel, std::memory_order_relaxed);
    m_controller.store(controller, std::memory_order_relaxed);
    // Release: a reader that sees the new count sees the numbers stored before it.
    m_changeCount.store(m_changeCount.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    // A separate counter, so that NotifyStored does not announce again what the setters have
    // already announced.
    m_stored.store(m_stored.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

bool CMIDICCMessage::NotifyStored()
{
    const unsigned stored = m_stored.load(std::memory_order_acquire);
    // Several stores merge into one notification: after three Store calls m_stored is 3 and
    // m_announced 0, so this call notifies once; the next finds 3 in both and returns false.
    if (m_announced.exchange(stored, std::memory_order_acq_rel) == stored)
        return false;
    m_changedEvent.Notify();
    return true;
}

void CMIDICCMessage::NotifyChanged()
{
    // Release: a reader that sees the new count sees the numbers stored before it.
    m_changeCount.fetch_add(1, std::memory_order_release);
    m_changedEvent.Notify();
}

} // namespace Orvex::Audio::Plugin
