#pragma once

#include "core/CObjectsFactory.h"
#include "core/TObjectFactory.h"

#include <tuple>

namespace Orvex::Runtime {

/// Load-time registration of a creatable class C: define one static object in the file that
/// defines C,
///     static Orvex::Runtime::TObjectRegistration<CConstant, IConstant> registration;
/// It holds the factories and registers C as itself and then as each interface given (none
/// for classes created only as themselves). The factories live as long as the module.
template <class C, class... Interfaces>
class TObjectRegistration
{
public:
    TObjectRegistration()
    {
        CObjectsFactory& registry = CObjectsFactory::GetInstance();
        registry.Register(C::ClassID, C::ClassID, &asItself);
        std::apply(
            [&registry](auto&... factories) {
                (registry.Register(factories.ClassIdentifier(), factories.InterfaceIdentifier(), &factories), ...);
            },
            asInterfaces);
    }
    TObjectRegistration(TObjectRegistration const&) = delete;
    TObjectRegistration& operator=(TObjectRegistration const&) = delete;

private:
    TObjectFactory<C, C> asItself;
    std::tuple<TObjectFactory<C, Interfaces>...> asInterfaces;
};

} // namespace Orvex::Runtime
