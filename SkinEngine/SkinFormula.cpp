#include "SkinEngine/SkinFormula.h"

namespace Orvex {
namespace SkinEngine {

bool EvaluateSkinFormula(const char* text, float& value)
{
    // No formula builder is linked yet: every formula counts as invalid.
    (void)text;
    (void)value;
    return false;
}

} // namespace SkinEngine
} // namespace Orvex
