#pragma once

#include "core/IVoid.h"

#include <cstdint>

namespace Orvex::Core {

/// A pointer to a T together with whether this holder owns it: mode 1 owns (the object is
/// deleted on Set and with the holder), any other mode borrows. T may be const-qualified.
/// Not copyable: ownership is never passed on implicitly.
template <class T>
class TOwnership : public virtual IVoid
{
public:
    explicit TOwnership(T* object = nullptr, std::int32_t owned = 0) : object(object), owned(owned) {}
    TOwnership(TOwnership const&) = delete;
    TOwnership& operator=(TOwnership const&) = delete;

    ~TOwnership() override { DeleteOwned(); }

    void const* GetObject() const override { return object; }
    void* GetObjectMutable() override { return const_cast<void*>(static_cast<void const*>(object)); }

    /// Deletes the current object when owned, then holds the new one. Never pass the object
    /// this holder currently owns.
    void Set(T* newObject, std::int32_t newOwned)
    {
        DeleteOwned();
        object = newObject;
        owned = newOwned;
    }

    /// Hands the object back without deleting it: the holder is left empty and borrowing.
    T* Release()
    {
        T* released = object;
        object = nullptr;
        owned = 0;
        return released;
    }

    /// Changes only the flag: the held object stays, and is deleted later only when the new
    /// flag owns it.
    void SetOwned(std::int32_t newOwned) { owned = newOwned; }

    /// The held object, typed; may be null.
    T* GetPointer() const { return object; }
    bool IsOwned() const { return owned == 1; }

private:
    void DeleteOwned()
    {
        if (owned == 1 && object != nullptr)
            delete object;
    }

    T* object;
    std::int32_t owned;
};

} // namespace Orvex::Core
