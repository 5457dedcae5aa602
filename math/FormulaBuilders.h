#pragma once

#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "math/TIParametrizedFunction.h"

// Formula text to function objects. Every result is new and owned by the caller; null when the
// text is null, has a lexical or syntax error (reported by the parser runtime on the standard
// error stream), nests deeper than 100 parentheses or 500 tree levels (a chain of 500
// operators), or names what the builder does not know. The text is read in place and must
// not change during the call. [any-thread]: calls share no state.

/// A constant: numbers, operators, the built-in functions and "pi".
Orvex::Math::IConstant* CreateConstantFromFormula(const char* text);

/// A function of the variable named `variable` (null: the empty name, which matches nothing).
Orvex::Math::IFunction* CreateFunctionFromFormula(const char* text, const char* variable);

/// A constant whose other names are constant parameters and whose calls of names that are no
/// built-in function are function or binary-function parameters, all set later by name.
Orvex::Math::TIParametrizedFunction<Orvex::Math::IConstant>* CreateParametrizedConstantFromFormula(const char* text);

/// The same for a function of `variable`.
Orvex::Math::TIParametrizedFunction<Orvex::Math::IFunction>*
CreateParametrizedFunctionFromFormula(const char* text, const char* variable);

/// The same for a function of `xVariable` (the first argument) and `yVariable` (the second).
Orvex::Math::TIParametrizedFunction<Orvex::Math::IBinaryFunction>*
CreateParametrizedBinaryFunctionFromFormula(const char* text, const char* xVariable, const char* yVariable);
