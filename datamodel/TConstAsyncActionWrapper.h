#pragma once

#include "core/CEventProvider.h"
#include "core/IThreadInvoker.h"
#include "core/TAsyncCommand.h"
#include "core/TCommand.h"
#include "datamodel/CActionInfo.h"
#include "datamodel/IConstAction.h"

namespace Orvex::DataModel::Objects {

/// An action whose execution queues a member of a target on an invoker's thread; optional
/// (null) enabled getter and getter of the target's enabled-changed event. The target and the
/// invoker are borrowed and must outlive the wrapper; calls still queued when the wrapper is
/// destroyed do nothing. [main-thread] Destroy it on the invoker's thread.
template <class T>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
    using TExecute = void (T::*)();
    using TGetter = bool (T::*)() const;
    using TEventGetter = Core::IEventProvider& (T::*)();

    /// With an event getter the relay is connected to the target's event now.
    TConstAsyncActionWrapper(T* target, TExecute execute, System::IThreadInvoker* invoker, TGetter getter = nullptr,
                             TEventGetter eventGetter = nullptr)
        : asyncCommand(target, execute, invoker), target(target), getter(getter), eventGetter(eventGetter),
          eventRelay(this, &TConstAsyncActionWrapper::RelayEnabledChanged)
    {
        if (eventGetter != nullptr)
            (target->*eventGetter)().Connect(&eventRelay);
    }
    TConstAsyncActionWrapper(TConstAsyncActionWrapper const&) = delete;
    TConstAsyncActionWrapper& operator=(TConstAsyncActionWrapper const&) = delete;

    /// Disconnects the relay from the target's event.
    ~TConstAsyncActionWrapper() override
    {
        if (eventGetter != nullptr)
            (target->*eventGetter)().Disconnect(&eventRelay);
    }

    /// The getter's answer; always true without a getter.
    bool IsEnabled() const override { return getter == nullptr || (target->*getter)(); }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }
    IConstActionInfo const& GetInfo() const override { return info; }

    /// Queues the member on the invoker and returns before it runs.
    void Execute() override { asyncCommand.Execute(); }

    /// The description, for the creator to name.
    CActionInfo& GetActionInfo() { return info; }

private:
    void RelayEnabledChanged() { enabledChangedEvent.Notify(); }

    CActionInfo info;
    System::TAsyncCommand<T> asyncCommand;
    T* target;
    TGetter getter;
    TEventGetter eventGetter;
    Core::CEventProvider enabledChangedEvent;
    Core::TCommand<TConstAsyncActionWrapper> eventRelay;
};

} // namespace Orvex::DataModel::Objects
