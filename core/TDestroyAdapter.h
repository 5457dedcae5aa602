#pragma once

#include "core/IDestroy.h"

namespace Orvex::CoreUtilities {

/// Makes any object an IDestroy: the adapter owns the object and deletes it (when not null)
/// with itself, so lists of IDestroy can own objects of unrelated types.
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy
{
public:
    explicit TDestroyAdapter(T* object) : object(object) {}
    TDestroyAdapter(TDestroyAdapter const&) = delete;
    TDestroyAdapter& operator=(TDestroyAdapter const&) = delete;

    ~TDestroyAdapter() override { delete object; }

private:
    T* object;
};

} // namespace Orvex::CoreUtilities
