#pragma once

#include "core/CCharString.h"
#include "core/CCriticalSection.h"

namespace Orvex::DataModel::Objects {

/// A text guarded by a lock of its own, written by one thread and read by another; the value
/// holder of the text cross-thread proxies. Texts compare by their characters, a null text
/// reading as the empty text.
class CStringValueHolder
{
public:
    using TValue = char const*;

    CStringValueHolder() = default;
    CStringValueHolder(CStringValueHolder const&) = delete;
    CStringValueHolder& operator=(CStringValueHolder const&) = delete;

    /// The held text, never null; valid until the next change. Read without the lock: only
    /// on the thread that changes the text.
    char const* Get() const { return text.GetString(); }
    /// [any-thread]
    void Assign(char const* newText);
    /// [any-thread]
    bool Differs(char const* other) const;
    /// [any-thread] Under this holder's lock, stores the text and compares it with the other
    /// holder's (under that one's lock, taken second); true when they differ.
    bool StoreAndCompare(char const* newText, CStringValueHolder const& other);
    /// Stores the other's text when it differs from this one, under the other's lock and then
    /// this one, in the order StoreAndCompare takes them; true when it did.
    bool TakeFrom(CStringValueHolder const& other);
    /// Stores the text when it differs; true when it did.
    bool AssignIfDiffers(char const* newText);

private:
    Core::CCharString text;
    mutable System::CCriticalSection lock;
};

} // namespace Orvex::DataModel::Objects
