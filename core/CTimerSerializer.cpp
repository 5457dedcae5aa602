/*
 * Spreads the ticks of one provider timer over many clients: a tick adds the base period to the
 * live clients' counters and runs those that have reached their own period. Adding and removing
 * clients keeps the base period at the greatest common divisor of the live periods, with -1
 * meaning no clients. A changed base period reaches the provider by switching the serializer off
 * and on.
 */
#include "core/CTimerSerializer.h"

#include <iterator>

namespace Orvex {
namespace System {

namespace {

int GreatestCommonDivisor(int a, int b)
{
    while (b != 0)
    {
        int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

} // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* provider)
    : basePeriod(-1), provider(provider), enabled(true), walking(0)
{
}

CTimerSerializer::~CTimerSerializer()
{
    if (enabled && basePeriod != -1 && provider)
    {
        Core::ICommand* self = this;
        provider->RemoveTimer(self, false);
    }
}

// Rounds up: 15 gives 24 / 10 * 10 = 20, and 20 stays 20.
int CTimerSerializer::RaisePeriod(int periodMs)
{
    if (periodMs < 10)
        return 10;
    // In 64 bits so that periods near INT_MAX do not overflow; the result is clamped to the
    // largest multiple of 10 that fits.
    long long raised = (static_cast<long long>(periodMs) + 9) / 10 * 10;
    return raised > 2147483640LL ? 2147483640 : static_cast<int>(raised);
}

bool CTimerSerializer::HasClients() const
{
    for (CClient const& client : clients)
        if (!client.removed)
            return true;
    return false;
}

int CTimerSerializer::ComputeBasePeriod() const
{
    // A removal needs this full pass, since a divisor cannot be undone: 20 and 30 give 10, but 30
    // alone gives 30. Starting at 0 works because the divisor of 0 and x is x.
    int result = 0;
    for (CClient const& client : clients)
        if (!client.removed)
            result = GreatestCommonDivisor(result, client.period);
    return result < 10 ? 10 : result;
}

void CTimerSerializer::ReRegister()
{
    // Listeners are notified twice here. While disabled, nothing is needed: the next
    // SetEnabled(true) registers with the base period of that moment.
    if (enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

bool CTimerSerializer::AddTimer(int periodMs, Core::ICommand* command)
{
    if (!command)
        return false;
    int period = RaisePeriod(periodMs);
    clients.push_back(CClient{command, 0, period, false});
    int previous = basePeriod;
    if (basePeriod == -1)
    {
        basePeriod = period;
    }
    else
    {
        basePeriod = GreatestCommonDivisor(basePeriod, period);
        if (basePeriod == 0)
            basePeriod = 10;
    }
    if (basePeriod != previous)
        ReRegister();
    return true;
}

void CTimerSerializer::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
    for (auto it = clients.begin(); it != clients.end(); ++it)
    {
        // A marked entry is passed over, so a command removed and added again within one tick is
        // found at its new entry.
        if (it->removed || it->command != command)
            continue;
        if (walking > 0)
            it->removed = true; // the running walk may stand on it
        else
            clients.erase(it);
        break;
    }
    if (deleteCommand)
    {
        delete command;
        command = nullptr;
    }
    // Marked entries stay in the list during a tick, so clients.empty() would not do.
    if (!HasClients())
    {
        if (provider)
        {
            Core::ICommand* self = this;
            provider->RemoveTimer(self, false);
        }
        basePeriod = -1;
        return;
    }
    int previous = basePeriod;
    basePeriod = ComputeBasePeriod();
    if (basePeriod != previous)
        ReRegister();
}

void CTimerSerializer::SetEnabled(bool enable)
{
    if (enable == enabled)
        return;
    enabled = enable;
    if (provider)
    {
        Core::ICommand* self = this;
        if (enabled && basePeriod != -1)
            provider->AddTimer(basePeriod, self);
        else
            provider->RemoveTimer(self, false);
    }
    enabledChangedEvent.Notify();
}

bool CTimerSerializer::IsEnabled() const { return enabled; }

Core::IEventProvider& CTimerSerializer::GetEnabledChangedEvent() { return enabledChangedEvent; }

void CTimerSerializer::ResetCounters()
{
    for (CClient& client : clients)
        client.counter = 0;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* newProvider)
{
    SetEnabled(false);
    provider = newProvider;
    SetEnabled(true);
}

void CTimerSerializer::Execute()
{
    if (clients.empty())
        return;
    // Clients added by a tick wait for the next one; clients removed by a tick are only
    // marked, so the walk never stands on a freed entry.
    ++walking;
    auto last = std::prev(clients.end());
    for (auto it = clients.begin();; ++it)
    {
        bool atLast = it == last;
        if (!it->removed)
        {
            it->counter += basePeriod;
            // Periods 20 and 30 have base 10 and run on every second and third tick. A base change
            // can cause an overshoot: if the 20 goes while the 30 stands at 10, the next tick
            // makes it 40, and the extra 10 is dropped.
            if (it->counter >= it->period)
            {
                it->counter = 0;
                it->command->Execute();
            }
        }
        if (atLast)
            break;
    }
    // An outer walk may still stand on a marked entry, so only the outermost one erases.
    if (--walking == 0)
        PurgeRemovedClients();
}

void CTimerSerializer::PurgeRemovedClients()
{
    for (auto it = clients.begin(); it != clients.end();)
        it = it->removed ? clients.erase(it) : std::next(it);
}

} // namespace System
} // namespace Orvex
