#pragma once

#include "core/CEventProvider.h"
#include "core/ICommand.h"
#include "core/IEnable.h"
#include "core/ITimerProvider.h"

#include <list>

namespace Orvex {
namespace System {

/// Many client timers served by ONE timer of an underlying provider.
///
/// Client periods are raised to multiples of 10 ms; the underlying timer runs at their
/// greatest common divisor (the base period) and each client runs every period / base period
/// ticks. With clients and enabled, exactly one timer (this object) is registered on the
/// provider; without clients or disabled, none.
///
/// No lock: every operation and every tick runs on the provider's thread. A client may add
/// or remove clients (itself included) from inside its tick.
class CTimerSerializer : private virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    /// Borrows the provider (may be null: then nothing is registered until one is set).
    explicit CTimerSerializer(ITimerProvider* provider);
    CTimerSerializer(CTimerSerializer const&) = delete;
    CTimerSerializer& operator=(CTimerSerializer const&) = delete;

    /// Unregisters the underlying timer when it is registered, so that the provider never
    /// keeps a timer of a destroyed serializer. The provider must still be alive.
    ~CTimerSerializer() override;

    /// Adds a client (a command added twice gets two clients) with its period raised to a
    /// multiple of 10 ms, at least 10. A null command is ignored (false). When the base period
    /// changes and the serializer is enabled, the underlying timer is re-registered by
    /// SetEnabled(false) and SetEnabled(true).
    bool AddTimer(int periodMs, Core::ICommand* command) override;
    /// Removes the first client of that command; deletes the command and nulls the caller's
    /// pointer when deleteCommand (also when it was no client). Without clients left the
    /// underlying timer is removed and the enabled state is kept.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

    /// Registers (true, with clients) or removes (false) the underlying timer, then notifies
    /// the enabled-changed event. Setting the current state does nothing.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;

    /// Sets every client's counter to 0, so that all clients restart in phase.
    void ResetCounters();
    /// Moves the underlying timer to another provider: SetEnabled(false), store the provider,
    /// SetEnabled(true).
    void SetTimerProvider(ITimerProvider* provider);

private:
    struct CClient
    {
        Core::ICommand* command; // borrowed
        int counter;             // ms accumulated since the client last ran
        int period;              // ms, a multiple of 10, at least 10
        bool removed;            // removed during a tick; erased when the walk is over
    };

    /// The underlying timer's tick.
    void Execute() override;

    static int RaisePeriod(int periodMs);
    int ComputeBasePeriod() const;
    bool HasClients() const;
    void ReRegister();
    void PurgeRemovedClients();

    std::list<CClient> clients;
    int basePeriod;
    ITimerProvider* provider;
    bool enabled;
    Core::CEventProvider enabledChangedEvent;
    int walking; // nesting depth of Execute walks over the client list
};

} // namespace System
} // namespace Orvex
