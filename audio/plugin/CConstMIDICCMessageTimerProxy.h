#pragma once

#include "audio/plugin/IConstMIDICCMessage.h"
#include "core/CEventProvider.h"
#include "core/IRefreshTime.h"

namespace Orvex::Core {
class ICommand;
}
namespace Orvex::System {
class ITimerProvider;
}

namespace Orvex::Audio::Plugin {

/// A read-only view of a message changed on another thread (the audio thread) whose changed
/// event fires on a timer of the editor's timer provider instead: at most once per tick, on
/// the tick after one or more changes.
///
/// The proxy does not connect to the source's event (which would race with the audio thread
/// notifying it); each tick compares the source's change count with the one last seen.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    /// [main-thread] Both are borrowed and must outlive the proxy; registers a 50 ms timer.
    CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage* source, System::ITimerProvider* timers);
    /// [main-thread] Removes and deletes the timer command.
    ~CConstMIDICCMessageTimerProxy() override;

    /// The source's numbers at the moment of the call.
    int GetChannel() const override;
    int GetController() const override;
    int GetValue() const override;
    /// The proxy's own event, notified on the timer provider's thread.
    Core::IEventProvider& GetChangedEvent() const override;
    /// The number of notifications of the proxy's own event.
    unsigned GetChangeCount() const override;

    /// [main-thread] Re-registers the timer with the new period in milliseconds.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;
    /// [main-thread] The timer callback: notifies once when the source changed since the last
    /// tick.
    void Refresh();

private:
    mutable Core::CEventProvider m_changedEvent;
    unsigned m_seenChangeCount;
    unsigned m_changeCount;
    const IConstMIDICCMessage* m_source;
    System::ITimerProvider* m_timers;
    Core::ICommand* m_timerCommand; // owned
    int m_refreshTime;
};

} // namespace Orvex::Audio::Plugin
