#pragma once

#include "math/TParametrizedFunctionFormulaBuilder.h"

/// The parametrized builder of functions of two variables.
class CParametrizedBinaryFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Orvex::Math::IBinaryFunction>
{
public:
    /// Null variable names give the empty name, which no identifier matches.
    CParametrizedBinaryFunctionFormulaBuilder(TParametrizedFunction<Orvex::Math::IBinaryFunction>* function,
                                              const char* xVariable, const char* yVariable)
        : TParametrizedFunctionFormulaBuilder<Orvex::Math::IBinaryFunction>(function, xVariable, yVariable)
    {
    }
};
