#pragma once

namespace Orvex {
namespace Containers {

/// A number of elements.
class IConstCount
{
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() = default;
};

} // namespace Containers
} // namespace Orvex
