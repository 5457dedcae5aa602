#include "core/CTimerWithThreadSynchronization.h"

#include "core/CAutoLock.h"

#include <vector>

namespace Orvex {
namespace System {

/// What posted ticks reach their synchronizer through; cleared when the synchronizer goes.
struct CTimerWithThreadSynchronization::CLink
{
    CCriticalSection lock; // guards owner and the owner's adapter map
    CTimerWithThreadSynchronization* owner;

    explicit CLink(CTimerWithThreadSynchronization* owner) : owner(owner) {}
};

/// The command a tick posts to the invoker (owned by the invoker): runs the client through
/// RunClientCommand while the synchronizer is alive, and nothing afterwards.
class CTimerWithThreadSynchronization::CPostedTick : public virtual Core::ICommand
{
public:
    CPostedTick(std::shared_ptr<CLink> link, Core::ICommand* command) : link(std::move(link)), command(command) {}

    void Execute() override
    {
        Core::CAutoLock lock(link->lock);
        if (link->owner)
            link->owner->RunClientCommand(command);
    }

private:
    std::shared_ptr<CLink> link;
    Core::ICommand* command; // only a key until it is found registered
};

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* timerProvider, IThreadInvoker* invoker)
    : timerProvider(timerProvider), invoker(invoker), link(std::make_shared<CLink>(this))
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    std::vector<CThreadSyncCommandAdapter*> removed;
    {
        Core::CAutoLock lock(link->lock);
        link->owner = nullptr;
        for (auto& entry : adapters)
            removed.push_back(entry.second);
        adapters.clear();
    }
    // The provider waits for a tick of the adapter that is running and deletes it, so no
    // thread ticks a freed adapter.
    for (CThreadSyncCommandAdapter* adapter : removed)
    {
        Core::ICommand* command = adapter;
        if (timerProvider)
            timerProvider->RemoveTimer(command, true);
        else
            delete adapter;
    }
}

bool CTimerWithThreadSynchronization::AddTimer(int periodMs, Core::ICommand* command)
{
    if (!command)
        return false;
    Core::CAutoLock lock(link->lock);
    CThreadSyncCommandAdapter*& adapter = adapters[command];
    if (!adapter)
        adapter = new CThreadSyncCommandAdapter(command, invoker, link);
    if (timerProvider)
        timerProvider->AddTimer(periodMs, adapter);
    return true;
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
    CThreadSyncCommandAdapter* adapter = nullptr;
    {
        Core::CAutoLock lock(link->lock);
        auto found = adapters.find(command);
        if (found != adapters.end())
        {
            adapter = found->second;
            adapters.erase(found);
        }
    }
    if (adapter)
    {
        Core::ICommand* registered = adapter;
        if (timerProvider)
            timerProvider->RemoveTimer(registered, true);
        else
            delete adapter;
    }
    if (deleteCommand)
    {
        delete command;
        command = nullptr;
    }
}

void CTimerWithThreadSynchronization::RunClientCommand(Core::ICommand* command)
{
    Core::CAutoLock lock(link->lock);
    auto found = adapters.find(command);
    if (found == adapters.end())
        return; // removed while the tick was on its way
    found->second->SetReady();
    command->Execute();
}

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(Core::ICommand* command,
                                                                                      IThreadInvoker* invoker,
                                                                                      std::shared_ptr<CLink> link)
    : command(command), invoker(invoker), link(std::move(link)), ready(true), skipped(0)
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    {
        Core::CAutoLock guard(lock);
        if (!ready && skipped <= 15)
        {
            ++skipped; // the previous post has not run yet: drop this tick
            return;
        }
        ready = false;
    }
    skipped = 0;
    if (invoker)
        invoker->Post(new CPostedTick(link, command), true);
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::SetReady()
{
    Core::CAutoLock guard(lock);
    ready = true;
}

} // namespace System
} // namespace Orvex
