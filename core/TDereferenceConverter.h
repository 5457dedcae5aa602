#pragma once

namespace Orvex {
namespace Containers {

/// Presents a stored pointer P (or smart pointer) as the object it points to, seen as B.
template <class P, class B>
class TDereferenceConverter
{
public:
    static const B& Convert(const P& pointer) { return *pointer; }
    static B& ConvertMutable(P& pointer) { return *pointer; }
};

} // namespace Containers
} // namespace Orvex
