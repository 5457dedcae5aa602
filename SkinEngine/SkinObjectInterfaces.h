#pragma once

// Builders of the dynamic objects under which a skin model registers its objects: one
// borrowing holder per interface, keyed by the interface's identifier.

#include "core/CDynamicObject.h"
#include "core/IValueChangedEventProvider.h"
#include "core/TOwnership.h"

namespace Orvex::SkinEngine {

/// Registers `object` as the interface I (borrowed).
template <class I>
void OfferInterface(Runtime::CDynamicObject& dynamicObject, I* object)
{
    dynamicObject.AddInterface(new Core::TOwnership<I>(object, 0), I::InterfaceID);
}

/// A read-only value object: its change event and its read-only capture interface.
template <class ConstObject>
Runtime::CDynamicObject* NewConstValueObject(ConstObject* object)
{
    auto* dynamicObject = new Runtime::CDynamicObject;
    OfferInterface<Core::IValueChangedEventProvider>(*dynamicObject, object);
    OfferInterface<ConstObject>(*dynamicObject, object);
    return dynamicObject;
}

/// A writable value object: the read-only interfaces and the writable capture interface.
template <class ConstObject, class Object>
Runtime::CDynamicObject* NewValueObject(Object* object)
{
    Runtime::CDynamicObject* dynamicObject = NewConstValueObject<ConstObject>(static_cast<ConstObject*>(object));
    OfferInterface<Object>(*dynamicObject, object);
    return dynamicObject;
}

} // namespace Orvex::SkinEngine
