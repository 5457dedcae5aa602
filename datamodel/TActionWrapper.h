#pragma once

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CActionInfo.h"
#include "datamodel/IAction.h"

namespace Orvex::DataModel::Objects {

/// An action made of member functions of a target: the member to execute and, each optional
/// (null), an enabled getter, an enabled setter and the getter of the target's own
/// enabled-changed event. The target is borrowed and must outlive the wrapper. [main-thread]
template <class T>
class TActionWrapper : public virtual IAction
{
public:
    using TExecute = void (T::*)();
    using TGetter = bool (T::*)() const;
    using TSetter = void (T::*)(bool);
    using TEventGetter = Core::IEventProvider& (T::*)();

    /// The info has no name until the creator sets one; enabled (cached) at first. With an
    /// event getter the relay is connected to the target's event now.
    TActionWrapper(T* target, TExecute execute, TGetter getter = nullptr, TSetter setter = nullptr,
                   TEventGetter eventGetter = nullptr)
        : executeCommand(target, execute), target(target), getter(getter), setter(setter), eventGetter(eventGetter),
          eventRelay(this, &TActionWrapper::RelayEnabledChanged)
    {
        if (eventGetter != nullptr)
            (target->*eventGetter)().Connect(&eventRelay);
    }
    TActionWrapper(TActionWrapper const&) = delete;
    TActionWrapper& operator=(TActionWrapper const&) = delete;

    /// Disconnects the relay from the target's event.
    ~TActionWrapper() override
    {
        if (eventGetter != nullptr)
            (target->*eventGetter)().Disconnect(&eventRelay);
    }

    /// The getter's answer (kept as the cache), or the cache without a getter.
    bool IsEnabled() const override
    {
        if (getter != nullptr)
            enabledCache = (target->*getter)();
        return enabledCache;
    }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }
    IConstActionInfo const& GetInfo() const override { return info; }

    /// Nothing when the value is the cached one. Otherwise caches it, hands it to the setter,
    /// and notifies the wrapper's event unless the target has a setter and an event of its
    /// own, whose notification then comes through the relay.
    void SetEnabled(bool enabled) override
    {
        if (enabled == enabledCache)
            return;
        enabledCache = enabled;
        if (setter != nullptr)
            (target->*setter)(enabled);
        if (setter != nullptr && eventGetter != nullptr)
            return;
        enabledChangedEvent.Notify();
    }

    /// Runs the member on the caller's thread.
    void Execute() override { executeCommand.Execute(); }

    /// The description, for the creator to name.
    CActionInfo& GetActionInfo() { return info; }

private:
    void RelayEnabledChanged() { enabledChangedEvent.Notify(); }

    CActionInfo info;
    Core::TCommand<T> executeCommand;
    T* target;
    TGetter getter;
    TSetter setter;
    TEventGetter eventGetter;
    Core::CEventProvider enabledChangedEvent;
    Core::TCommand<TActionWrapper> eventRelay;
    mutable bool enabledCache = true;
};

} // namespace Orvex::DataModel::Objects
