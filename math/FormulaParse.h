#pragma once

#include "math/TLocalFormulaBuilder.h"

namespace Orvex {
namespace Math {

/// Parses `text` as a formula and builds it with `builder`: a new object owned by the caller,
/// or null when the text is null, has a lexical or syntax error (the runtime reports each on
/// the standard error stream), nests more than 100 parentheses or 500 tree levels deep, the
/// builder makes no object, or building throws. The text is
/// read in place and must not change during the call. [any-thread]: every call has its own
/// recognizers, unless a CFormulaParserReuse lives on the calling thread.
template <class T>
T* BuildFromFormula(const char* text, TLocalFormulaBuilder<T>& builder);

/// [one-thread] While one lives on a thread, the formulas built on that thread share one lexer
/// and parser, set up at the first formula and reset for each next one, instead of each setting
/// up its own (which costs far more than parsing a short formula). The recognizers keep the
/// trees of the formulas parsed meanwhile and are freed when the outermost scope of the thread
/// ends; a scope is meant for one pass over a skin. Scopes nest.
class CFormulaParserReuse
{
public:
    CFormulaParserReuse();
    ~CFormulaParserReuse();
    CFormulaParserReuse(const CFormulaParserReuse&) = delete;
    CFormulaParserReuse& operator=(const CFormulaParserReuse&) = delete;
};

} // namespace Math
} // namespace Orvex
