#pragma once

#include "core/IIterator.h"
#include "core/TStdWalk.h"

namespace Orvex {
namespace Containers {

/// An `IIterator` of T over a standard container, each stored item presented through
/// TConverter (Convert for read access, ConvertMutable for write access). Refers to the
/// container, which must outlive it and not change size during a walk. Made done.
template <class TContainer, class T, class TConverter>
class TStdIterator : public TStdWalk<IIterator<T>, TContainer, typename TContainer::iterator>
{
    typedef TStdWalk<IIterator<T>, TContainer, typename TContainer::iterator> Base;

public:
    explicit TStdIterator(TContainer& container) : Base(container) {}

    const T& GetCurrent() const override { return TConverter::Convert(*this->m_Current); }
    T& GetCurrentMutable() override { return TConverter::ConvertMutable(*this->m_Current); }
};

} // namespace Containers
} // namespace Orvex
