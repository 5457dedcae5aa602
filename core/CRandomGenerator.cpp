#include "core/CRandomGenerator.h"

#include <cstdlib>
#include <ctime>

namespace Orvex {
namespace CoreUtilities {

CRandomGenerator::CRandomGenerator()
{
    std::srand(static_cast<unsigned>(std::clock()));
    std::srand(static_cast<unsigned>(std::rand()));
    const int skip = std::rand() % 10;
    for (int i = 0; i < skip; ++i)
        std::rand();
}

float CRandomGenerator::GetRandomValue(float minimum, float maximum)
{
    // rand gives 0 to 2^31 - 1; its largest values round to 2^31 as floats, so the
    // maximum itself can come out.
    const float scale = (maximum - minimum) * (1.0f / 2147483648.0f);
    return scale * static_cast<float>(std::rand()) + minimum;
}

} // namespace CoreUtilities
} // namespace Orvex
