/*
 * Passes timer registrations to a synchronizer that sits between the message loop and the invoker.
 * Enabling and disabling start and stop the loop thread without touching the registrations.
 */
#include "core/CThreadedTimer.h"

namespace Orvex {
namespace System {

// The loop is declared before the synchronizer, which takes its address, and is therefore built
// first and destroyed after it.
CThreadedTimer::CThreadedTimer(IThreadInvoker* invoker, bool enable)
    : invoker(invoker), loop(), synchronizer(&loop, invoker), enabled(enable)
{
    if (enabled)
        loop.Start();
}

CThreadedTimer::~CThreadedTimer() { loop.Stop(); }

bool CThreadedTimer::AddTimer(int periodMs, Core::ICommand* command)
{
    return synchronizer.AddTimer(periodMs, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
    synchronizer.RemoveTimer(command, deleteCommand);
}

void CThreadedTimer::SetEnabled(bool enable)
{
    if (enable == enabled)
        return;
    enabled = enable;
    if (!enable)
        loop.Stop();
    else if (!loop.IsRunning())
        loop.Start();
    // Notified last, so that handlers find the new state already in effect.
    enabledChangedEvent.Notify();
}

bool CThreadedTimer::IsEnabled() const { return enabled; }

Core::IEventProvider& CThreadedTimer::GetEnabledChangedEvent() { return enabledChangedEvent; }

} // namespace System
} // namespace Orvex
