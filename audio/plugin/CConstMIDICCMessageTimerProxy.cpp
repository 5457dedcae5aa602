/*
 * Polls a message's change count from a timer and turns a difference into one notification of the
 * proxy's own event. Channel, controller and value pass straight through to the source, while the
 * change count is the proxy's own.
 */
#include "audio/plugin/CConstMIDICCMessageTimerProxy.h"

#include "core/ITimerProvider.h"
#include "core/TCommand.h"

#include <cassert>

namespace Orvex::Audio::Plugin {

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage* source,
                                                             System::ITimerProvider* timers)
    : m_seenChangeCount(source != nullptr ? source->GetChangeCount() : 0), m_changeCount(0), m_source(source),
      m_timers(timers), m_timerCommand(nullptr), m_refreshTime(50)
{
    // The null test in the initializer list lets this assert report a missing source before it is
    // dereferenced.
    assert(source != nullptr && timers != nullptr && "the proxy needs a message and a timer provider");
    m_timerCommand = new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::Refresh);
    m_timers->AddTimer(m_refreshTime, m_timerCommand);
}

// The command holds a raw pointer to this proxy, so it must be gone before the proxy is.
CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy() { m_timers->RemoveTimer(m_timerCommand, true); }

int CConstMIDICCMessageTimerProxy::GetChannel() const { return m_source->GetChannel(); }

int CConstMIDICCMessageTimerProxy::GetController() const { return m_source->GetController(); }

int CConstMIDICCMessageTimerProxy::GetValue() const { return m_source->GetValue(); }

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetChangedEvent() const { return m_changedEvent; }

unsigned CConstMIDICCMessageTimerProxy::GetChangeCount() const { return m_changeCount; }

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int ms)
{
    // Removal deletes the old command, hence the new one. The seen count is kept, so a change
    // still pending is reported by the new timer's first tick.
    m_refreshTime = ms;
    m_timers->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::Refresh);
    m_timers->AddTimer(m_refreshTime, m_timerCommand);
}

int CConstMIDICCMessageTimerProxy::GetRefreshTime() const { return m_refreshTime; }

void CConstMIDICCMessageTimerProxy::Refresh()
{
    // The count is read once: a change arriving after this read differs from the stored number and
    // is caught by the next tick. With 4 seen and 7 read, listeners get one notification and
    // m_changeCount rises by 1, not 3.
    const unsigned count = m_source->GetChangeCount();
    if (count == m_seenChangeCount)
        return;
    m_seenChangeCount = count;
    ++m_changeCount;
    m_changedEvent.Notify();
}

} // namespace Orvex::Audio::Plugin
