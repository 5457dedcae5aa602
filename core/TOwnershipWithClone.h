#pragma once

#include "core/TOwnership.h"

namespace Orvex::Core {

/// TOwnership whose copy owns a clone of the source's object (null stays null), whatever the
/// source's mode. T has a Clone that returns a new copy the caller owns.
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
    explicit TOwnershipWithClone(T* object = nullptr, std::int32_t owned = 0) : TOwnership<T>(object, owned) {}

    TOwnershipWithClone(TOwnershipWithClone const& source) : TOwnership<T>(nullptr, 0)
    {
        T* const held = source.GetPointer();
        this->Set(held != nullptr ? held->Clone() : nullptr, 1);
    }

    TOwnershipWithClone& operator=(TOwnershipWithClone const&) = delete;
};

} // namespace Orvex::Core
