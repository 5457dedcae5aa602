#pragma once

#include <cstring>

namespace Orvex {
namespace Core {

/// Copier policy for element types that may be copied as raw bytes (`char`, `float`).
template <class T>
class TMemoryCopier
{
public:
    static void Copy(T* destination, const T* source, int count)
    {
        if (count > 0)
            std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source),
                        sizeof(T) * static_cast<size_t>(count));
    }
};

} // namespace Core
} // namespace Orvex
