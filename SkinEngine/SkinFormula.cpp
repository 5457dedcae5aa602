/*
 * Turns formula text into a number through a temporary constant object; on failure the caller's
 * value is left untouched.
 */
#include "SkinEngine/SkinFormula.h"

#include "math/FormulaBuilders.h"

#include <memory>

namespace Orvex {
namespace SkinEngine {

bool EvaluateSkinFormula(const char* text, float& value)
{
    const std::unique_ptr<Math::IConstant> constant(CreateConstantFromFormula(text));
    if (!constant)
        return false;
    value = constant->GetValue();
    return true;
}

} // namespace SkinEngine
} // namespace Orvex
