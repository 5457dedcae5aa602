#pragma once

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/IObjectFactory.h"

#include <unordered_map>

namespace Orvex::Runtime {

/// The registry of creatable classes, one per loaded module: maps the key
/// class identifier + "-" + interface identifier to the factory that creates that pair.
/// Filled by load-time registrations (TObjectRegistration) before any other thread exists,
/// read-only afterwards.
class CObjectsFactory : public virtual IObjectFactory
{
public:
    /// The module's registry, built on first use (by the first registration) and destroyed
    /// when the module is unloaded.
    static CObjectsFactory& GetInstance();

    /// [loading thread] Registers factory under the pair (not owned; it outlives the
    /// registry's users). False, keeping the first factory, when the key exists already.
    bool Register(char const* classId, char const* interfaceId, IObjectFactory* factory);

    /// [any-thread] A new object of the class as the interface, owned by the caller; null when
    /// no factory is registered for the exact pair.
    void* CreateObject(char const* classId, char const* interfaceId) override;
    /// [any-thread] CreateObject(id, id): the class as itself.
    void* CreateObjectById(char const* id) override;

    /// Frees the keys; the factories are not touched.
    ~CObjectsFactory() override = default;

private:
    CObjectsFactory() = default;
    CObjectsFactory(CObjectsFactory const&) = delete;
    CObjectsFactory& operator=(CObjectsFactory const&) = delete;

    static Core::CCharString MakeKey(char const* classId, char const* interfaceId);

    std::unordered_map<Core::CCharString, IObjectFactory*, Core::CCharStringHash, Core::CCharStringEquals> map;
};

} // namespace Orvex::Runtime
