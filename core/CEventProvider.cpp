/*
 * Notifies by handing Walk a callback that executes one listener.
 */
#include "core/CEventProvider.h"

namespace Orvex::Core {

void CEventProvider::Notify() const
{
    listeners.Walk([](ICommand& listener) { listener.Execute(); });
}

} // namespace Orvex::Core
