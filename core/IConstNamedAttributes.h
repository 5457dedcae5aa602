#pragma once

#include "core/IConstValueIterator.h"

namespace Orvex {
namespace Containers {

/// Read access to a set of named text values, such as the attributes of an XML element or
/// the variables of a skin.
class IConstNamedAttributes
{
public:
    /// The value of name, or null when name is null or absent; an empty value gives "".
    virtual const char* GetValue(const char* name) const = 0;
    /// A new iterator over the names, which the caller deletes; call First before reading.
    virtual IConstValueIterator<const char*>* CreateNamesIterator() const = 0;
    /// A new iterator over the values, in the same order as the names.
    virtual IConstValueIterator<const char*>* CreateValuesIterator() const = 0;
    virtual ~IConstNamedAttributes() = default;
};

} // namespace Containers
} // namespace Orvex
