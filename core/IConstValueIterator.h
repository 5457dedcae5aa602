#pragma once

namespace Orvex {
namespace Containers {

/// Walks a list of values: First, then GetValue and Next until IsDone. Made on the heap and
/// deleted by its user; it must not outlive the list it walks.
template <class V>
class IConstValueIterator
{
public:
    virtual bool IsDone() const = 0;
    virtual void Reset() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    /// The value at the position; only while not done.
    virtual V GetValue() const = 0;
    virtual ~IConstValueIterator() = default;
};

} // namespace Containers
} // namespace Orvex
