#include "serialization/ItemNames.h"

#include <cstdio>

namespace Orvex {
namespace Serialization {

Core::CCharString ItemCountName(const char* item)
{
    Core::CCharString name(item);
    name.Append("Count");
    return name;
}

Core::CCharString ItemName(const char* item, int index)
{
    // %d prints the same digits in every locale; indexes are never negative.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", index);
    Core::CCharString name(item);
    name.Append(digits);
    return name;
}

} // namespace Serialization
} // namespace Orvex
