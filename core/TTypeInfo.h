#pragma once

#include "core/IRTTypeInfo.h"

namespace Orvex::Runtime {

/// The run-time description of T, which declares `static char const* const TypeName` and
/// `static char const* const TypeID`. No state.
template <class T>
class TTypeInfo : public virtual IRTTypeInfo
{
public:
    char const* GetTypeName() const override { return T::TypeName; }
    char const* GetTypeID() const override { return T::TypeID; }
};

} // namespace Orvex::Runtime
