#pragma once

#include "math/TLocalFormulaBuilder.h"

namespace Orvex {
namespace Math {

/// Parses `text` as a formula and builds it with `builder`: a new object owned by the caller,
/// or null when the text is null, has a lexical or syntax error (the runtime reports each on
/// the standard error stream), nests more than 100 parentheses or 500 tree levels deep, the
/// builder makes no object, or building throws. The text is
/// read in place and must not change during the call. [any-thread]: every call has its own
/// recognizers.
template <class T>
T* BuildFromFormula(const char* text, TLocalFormulaBuilder<T>& builder);

} // namespace Math
} // namespace Orvex
