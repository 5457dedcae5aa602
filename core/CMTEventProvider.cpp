#include "core/CMTEventProvider.h"

#include "core/CAutoLock.h"

namespace Orvex::System {

void CMTEventProvider::Connect(Core::ICommand* listener)
{
    Core::CAutoLock lock(section);
    CEventProvider::Connect(listener);
}

void CMTEventProvider::ConnectRef(Core::ICommand& listener)
{
    Core::CAutoLock lock(section);
    CEventProvider::ConnectRef(listener);
}

void CMTEventProvider::DisconnectAndDelete(Core::ICommand*& listener, bool deleteListener)
{
    Core::CAutoLock lock(section);
    CEventProvider::DisconnectAndDelete(listener, deleteListener);
}

void CMTEventProvider::Disconnect(Core::ICommand* listener)
{
    Core::CAutoLock lock(section);
    CEventProvider::Disconnect(listener);
}

void CMTEventProvider::Notify() const
{
    Core::CAutoLock lock(section);
    CEventProvider::Notify();
}

} // namespace Orvex::System
