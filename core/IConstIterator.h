#pragma once

namespace Orvex {
namespace Containers {

/// Walks a list of objects: First, then GetCurrent and Next until IsDone. Iterators are made
/// on the heap and deleted by their user; they must not outlive the list they walk.
template <class T>
class IConstIterator
{
public:
    /// True past the end (or before the start), and after Reset.
    virtual bool IsDone() const = 0;
    /// Makes the iterator done.
    virtual void Reset() = 0;
    virtual void First() = 0;
    /// Past the last element the iterator is done.
    virtual void Next() = 0;
    /// The element at the position; only while not done.
    virtual const T& GetCurrent() const = 0;
    virtual ~IConstIterator() = default;
};

} // namespace Containers
} // namespace Orvex
