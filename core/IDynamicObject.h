#pragma once

#include "core/IRTTypeInfo.h"

namespace Orvex::Runtime {

/// One object offering several interfaces, each looked up by its interface identifier text.
/// A lookup gives the object as the interface it was registered under (cast the result back to
/// exactly that type), or null when the object does not offer it.
class IDynamicObject
{
public:
    virtual IRTTypeInfo const& GetTypeInfo() const = 0;
    virtual void const* GetInterface(char const* interfaceId) const = 0;
    virtual void* GetInterfaceMutable(char const* interfaceId) = 0;
    virtual ~IDynamicObject() = default;
};

} // namespace Orvex::Runtime
