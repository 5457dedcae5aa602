#pragma once

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/IDynamicObject.h"
#include "core/IVoid.h"

#include <unordered_map>

namespace Orvex::Runtime {

/// A dynamic object built from holders: one `IVoid` per interface (normally a `TOwnership` of
/// that interface type), keyed by the interface's identifier text. Keys are compared byte for
/// byte, so letter case matters; a null text is the same key as "". The object owns its
/// holders and deletes them with itself; whether a holder deletes the object behind it is the
/// holder's own flag. Entries are never removed or replaced. Not synchronised.
///
///     object.AddInterface(new Core::TOwnership<I>(pointerAsI, 0), I::InterfaceID);
///     I* asI = static_cast<I*>(object.GetInterfaceMutable(I::InterfaceID));
class CDynamicObject : public virtual IDynamicObject
{
public:
    static char const* const TypeName;
    static char const* const TypeID;

    CDynamicObject() = default;
    CDynamicObject(CDynamicObject const&) = delete;
    CDynamicObject& operator=(CDynamicObject const&) = delete;

    /// Takes `holder` in every case. Registers it under a copy of `interfaceId` and returns
    /// true; when that text is registered already, deletes `holder`, keeps the first entry and
    /// returns false. A null holder is refused (false).
    bool AddInterface(Core::IVoid* holder, char const* interfaceId);

    /// The one shared description of CDynamicObject ("CDynamicObject" and its type
    /// identifier), built on first use and destroyed when the module is unloaded.
    IRTTypeInfo const& GetTypeInfo() const override;
    /// The holder's object for exactly that text, or null.
    void const* GetInterface(char const* interfaceId) const override;
    /// The same pointer as GetInterface, for modification.
    void* GetInterfaceMutable(char const* interfaceId) override;

    /// Deletes every holder.
    ~CDynamicObject() override;

private:
    Core::IVoid* Find(char const* interfaceId) const;

    std::unordered_map<Core::CCharString, Core::IVoid*, Core::CCharStringHash, Core::CCharStringEquals> interfaces;
};

} // namespace Orvex::Runtime
