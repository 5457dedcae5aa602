#include "core/CEventProvider.h"

namespace Orvex::Core {

void CEventProvider::Connect(ICommand* listener)
{
    listeners.Append(listener);
}

void CEventProvider::ConnectRef(ICommand& listener)
{
    Connect(&listener);
}

void CEventProvider::DisconnectAndDelete(ICommand*& listener, bool deleteListener)
{
    if (listener == nullptr)
        return;
    Disconnect(listener);
    if (deleteListener)
    {
        delete listener;
        listener = nullptr;
    }
}

void CEventProvider::Disconnect(ICommand* listener)
{
    listeners.Remove(listener);
}

void CEventProvider::Notify() const
{
    listeners.Walk([](ICommand& listener) { listener.Execute(); });
}

} // namespace Orvex::Core
