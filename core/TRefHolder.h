#pragma once

#include "core/THolder.h"

namespace Orvex::Core {

/// Keeps one T by value as a class's first base, built before the class's other bases so
/// that they can be handed references to it, and destroyed after them (the native text boxes
/// and tooltips hold their text source this way).
template <class T, int N>
class TRefHolder : public THolder<T, N>
{
public:
    using THolder<T, N>::THolder;
};

} // namespace Orvex::Core
