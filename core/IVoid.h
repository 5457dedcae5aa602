#pragma once

#include "core/IDestroy.h"

namespace Orvex::Core {

/// An untyped holder; the caller knows the held object's type from where it stored it.
class IVoid : public virtual IDestroy
{
public:
    virtual void const* GetObject() const = 0;
    virtual void* GetObjectMutable() = 0;
};

} // namespace Orvex::Core
