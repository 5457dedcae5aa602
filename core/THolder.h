#pragma once

#include <utility>

namespace Orvex::Core {

/// Keeps one T by value. Taken as a class's first base, it builds the held object before the
/// class's other bases, so that one of them can be handed a pointer to it.
template <class T, int N>
class THolder
{
public:
    template <class... Arguments>
    explicit THolder(Arguments&&... arguments) : held(std::forward<Arguments>(arguments)...)
    {
    }
    virtual ~THolder() = default;

protected:
    T held;
};

} // namespace Orvex::Core
