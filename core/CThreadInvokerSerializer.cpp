/*
 * Queues posted commands and runs them one after another when the timer provider ticks this object
 * as a command. Post adds to the list from whichever thread calls it, and Execute drains it. One
 * lock guards the list and the other is held for a whole batch; where both are needed, the batch
 * lock comes first.
 */
#include "core/CThreadInvokerSerializer.h"

#include "core/CAutoLock.h"

namespace Orvex {
namespace System {

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* invoker, ITimerProvider* timerProvider,
                                                   int refreshMs)
    : timerProvider(timerProvider), invoker(invoker), refreshTime(refreshMs), started(false)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    if (started)
        Stop();
    Clear();
}

bool CThreadInvokerSerializer::Invoke(Core::ICommand* command, bool owned)
{
    if (!invoker)
    {
        // An owned command is deleted even though it cannot run, because the caller has already
        // given it up.
        if (owned)
            delete command;
        return false;
    }
    return invoker->Invoke(command, owned);
}

bool CThreadInvokerSerializer::Post(Core::ICommand* command, bool owned)
{
    auto* holder = new Core::TOwnership<Core::ICommand>(command, owned ? 1 : 0);
    Core::CAutoLock lock(queueLock);
    queue.push_back(holder);
    return true;
}

void CThreadInvokerSerializer::Start()
{
    // Set before the timer is added, since a tick that found it false would leave the queue
    // untouched.
    started = true;
    if (timerProvider)
        timerProvider->AddTimer(refreshTime, this);
}

void CThreadInvokerSerializer::Stop()
{
    started = false;
    if (timerProvider)
    {
        // RemoveTimer takes a reference to a pointer, hence the local variable; false keeps the
        // provider from deleting this object.
        Core::ICommand* self = this;
        timerProvider->RemoveTimer(self, false);
    }
}

void CThreadInvokerSerializer::Clear()
{
    Core::CAutoLock execution(executionLock);
    Core::CAutoLock lock(queueLock);
    for (auto* holder : queue)
        delete holder;
    queue.clear();
}

void CThreadInvokerSerializer::SetRefreshTime(int ms)
{
    if (ms == refreshTime)
        return;
    refreshTime = ms;
    if (started)
    {
        Stop();
        Start();
    }
}

int CThreadInvokerSerializer::GetRefreshTime() const { return refreshTime; }

void CThreadInvokerSerializer::Execute()
{
    Core::CAutoLock execution(executionLock);
    // Checked before each command: if the first of three calls Stop, the other two stay queued for
    // a later Start.
    while (started)
    {
        Core::TOwnership<Core::ICommand>* holder = nullptr;
        {
            Core::CAutoLock lock(queueLock);
            if (queue.empty())
                break;
            holder = queue.front();
            queue.pop_front();
        }
        // No queue lock while the command runs: it may post again (into this batch).
        if (Core::ICommand* command = holder->GetPointer())
            command->Execute();
        delete holder;
    }
}

} // namespace System
} // namespace Orvex
