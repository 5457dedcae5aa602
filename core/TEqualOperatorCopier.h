#pragma once

namespace Orvex {
namespace Core {

/// Copier policy that copies elements one by one with their assignment operator, from index 0 up.
template <class T>
class TEqualOperatorCopier
{
public:
    static void Copy(T* destination, const T* source, int count)
    {
        for (int i = 0; i < count; ++i)
            destination[i] = source[i];
    }
};

} // namespace Core
} // namespace Orvex
