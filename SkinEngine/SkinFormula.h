#pragma once

namespace Orvex {
namespace SkinEngine {

/// The value of a constant formula of the skin language (VARIABLE "formula", REPEAT "count" and
/// "start"); false when the text is not a valid constant formula.
bool EvaluateSkinFormula(const char* text, float& value);

} // namespace SkinEngine
} // namespace Orvex
