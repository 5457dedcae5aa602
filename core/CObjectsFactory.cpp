/*
 * Joins class and interface identifiers into one text key and maps it to a borrowed factory.
 * Registrations fill the map first; creation then looks up the key and hands both identifiers to
 * the factory found.
 */
#include "core/CObjectsFactory.h"

namespace Orvex::Runtime {

CObjectsFactory& CObjectsFactory::GetInstance()
{
    // Function-local: exists before the first registration, whatever the order in which the
    // files' load-time initialisers run.
    static CObjectsFactory registry;
    return registry;
}

Core::CCharString CObjectsFactory::MakeKey(char const* classId, char const* interfaceId)
{
    Core::CCharString key(classId);
    // Class "A" and interface "B" give "A-B"; CreateObjectById("A") therefore looks for "A-A".
    key.Append("-");
    key.Append(interfaceId);
    return key;
}

bool CObjectsFactory::Register(char const* classId, char const* interfaceId, IObjectFactory* factory)
{
    if (classId == nullptr || interfaceId == nullptr || factory == nullptr)
        return false;
    // A duplicate key leaves the stored factory in place and makes second false.
    return map.emplace(MakeKey(classId, interfaceId), factory).second;
}

void* CObjectsFactory::CreateObject(char const* classId, char const* interfaceId)
{
    if (classId == nullptr || interfaceId == nullptr)
        return nullptr;
    // Unlike operator[], find inserts nothing on a miss, so concurrent lookups leave the map
    // unchanged.
    auto const found = map.find(MakeKey(classId, interfaceId));
    if (found == map.end())
        return nullptr;
    return found->second->CreateObject(classId, interfaceId);
}

void* CObjectsFactory::CreateObjectById(char const* id) { return CreateObject(id, id); }

} // namespace Orvex::Runtime
