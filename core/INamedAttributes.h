#pragma once

#include "core/IConstNamedAttributes.h"

namespace Orvex {
namespace Containers {

/// A set of named text values that can be changed.
class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    /// Stores a copy of value under name (null stores ""); a null name does nothing.
    virtual void SetValue(const char* name, const char* value) = 0;
    /// Removes name; a null or absent name does nothing.
    virtual void RemoveValue(const char* name) = 0;
    virtual void Clear() = 0;
};

} // namespace Containers
} // namespace Orvex
