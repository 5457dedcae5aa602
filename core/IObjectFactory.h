#pragma once

namespace Orvex::Runtime {

/// Creates objects from a class identifier and the identifier of the interface to present
/// them as. Identifiers are brace-enclosed GUID texts compared byte for byte (case matters).
class IObjectFactory
{
public:
    /// A new object, owned by the caller, as a pointer to the requested interface (cast the
    /// result back to exactly that type); null when the pair is not this factory's.
    virtual void* CreateObject(char const* classId, char const* interfaceId) = 0;
    /// CreateObject with id as both identifiers: the class itself.
    virtual void* CreateObjectById(char const* id) = 0;
    virtual ~IObjectFactory() = default;
};

} // namespace Orvex::Runtime
