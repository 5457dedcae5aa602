/*
 * Stores a changed flag before notifying, so a listener that asks IsEnabled gets the new value.
 */
#include "core/CEnable.h"

namespace Orvex::Core {

bool CEnable::IsEnabled() const { return enabled; }

IEventProvider& CEnable::GetEnabledChangedEvent() { return enabledChangedEvent; }

void CEnable::SetEnabled(bool newEnabled)
{
    if (newEnabled == enabled)
        return;
    enabled = newEnabled;
    enabledChangedEvent.Notify();
}

} // namespace Orvex::Core
