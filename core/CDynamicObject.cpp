/*
 * Maps interface identifier text to owned holders and answers lookups from that map. Both getters
 * go through Find and then ask the holder for its object, so they agree on the pointer.
 * AddInterface fills the map, and its entries last until the destructor.
 */
#include "core/CDynamicObject.h"

#include "core/TTypeInfo.h"

namespace Orvex::Runtime {

// The letter case is part of the identifier.
char const* const CDynamicObject::TypeName = "CDynamicObject";
char const* const CDynamicObject::TypeID = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

bool CDynamicObject::AddInterface(Core::IVoid* holder, char const* interfaceId)
{
    if (holder == nullptr)
        return false;
    // emplace leaves an existing entry alone, so a second holder for the same text gets no place
    // in the map and is deleted here.
    bool const inserted = interfaces.emplace(Core::CCharString(interfaceId), holder).second;
    if (!inserted)
        delete holder;
    return inserted;
}

IRTTypeInfo const& CDynamicObject::GetTypeInfo() const
{
    static TTypeInfo<CDynamicObject> const typeInfo;
    return typeInfo;
}

Core::IVoid* CDynamicObject::Find(char const* interfaceId) const
{
    auto const found = interfaces.find(Core::CCharString(interfaceId));
    return found != interfaces.end() ? found->second : nullptr;
}

void const* CDynamicObject::GetInterface(char const* interfaceId) const
{
    Core::IVoid const* holder = Find(interfaceId);
    return holder != nullptr ? holder->GetObject() : nullptr;
}

void* CDynamicObject::GetInterfaceMutable(char const* interfaceId)
{
    Core::IVoid const* holder = Find(interfaceId);
    return holder != nullptr ? const_cast<void*>(holder->GetObject()) : nullptr;
}

CDynamicObject::~CDynamicObject()
{
    for (auto& entry : interfaces)
    {
        delete entry.second;
        entry.second = nullptr;
    }
}

} // namespace Orvex::Runtime
