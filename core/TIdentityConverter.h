#pragma once

namespace Orvex {
namespace Containers {

/// Passes an element of class A through as its interface B (A derives from B, or is B).
template <class A, class B>
class TIdentityConverter
{
public:
    static const B& Convert(const A& element) { return element; }
    static B& ConvertMutable(A& element) { return element; }
};

} // namespace Containers
} // namespace Orvex
