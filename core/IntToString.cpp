#include "core/IntToString.h"

namespace Orvex {
namespace CoreUtilities {

void IntToString(int value, Core::CCharString& destination, bool allowShrink)
{
    // Digits by hand: no locale can add grouping or change the digits.
    char buffer[16];
    char* p = buffer + sizeof buffer;
    *--p = '\0';
    // Wider than int, so that the smallest int negates safely.
    long long magnitude = value;
    if (magnitude < 0)
        magnitude = -magnitude;
    do
    {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    destination.Assign(p, allowShrink);
}

} // namespace CoreUtilities
} // namespace Orvex
