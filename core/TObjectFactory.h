#pragma once

#include "core/IObjectFactory.h"

#include <cstring>
#include <type_traits>

namespace Orvex::Runtime {

/// How a factory builds a new C; specialise it for a class whose factory product is not its
/// default-constructed state.
template <class C>
struct TObjectFactoryNew
{
    static C* New() { return new C(); }
};

/// Factory of one class C presented as I (C itself, or one of C's interfaces). No state.
///
/// C declares its class identifier as `static char const* const ClassID`, and an interface I
/// its identifier as `static char const* const InterfaceID`. Define them from string
/// literals: they are then set before any load-time initialiser runs, whatever the order of
/// the files.
template <class C, class I = C>
class TObjectFactory : public virtual IObjectFactory
{
public:
    static char const* ClassIdentifier() { return C::ClassID; }
    static char const* InterfaceIdentifier()
    {
        if constexpr (std::is_same_v<C, I>)
            return C::ClassID;
        else
            return I::InterfaceID;
    }

    /// [any-thread] A new C as an I* when both texts equal this factory's pair exactly.
    void* CreateObject(char const* classId, char const* interfaceId) override
    {
        if (classId == nullptr || interfaceId == nullptr)
            return nullptr;
        if (std::strcmp(classId, ClassIdentifier()) != 0 || std::strcmp(interfaceId, InterfaceIdentifier()) != 0)
            return nullptr;
        I* const object = TObjectFactoryNew<C>::New();
        return static_cast<void*>(object);
    }

    /// [any-thread] Succeeds only for the factory with I = C.
    void* CreateObjectById(char const* id) override { return CreateObject(id, id); }
};

} // namespace Orvex::Runtime
