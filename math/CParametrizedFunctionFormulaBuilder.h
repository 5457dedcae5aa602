#pragma once

#include "math/TParametrizedFunctionFormulaBuilder.h"

/// The parametrized builder of functions of one variable.
class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Orvex::Math::IFunction>
{
public:
    /// A null variable name gives the empty name, which no identifier matches.
    CParametrizedFunctionFormulaBuilder(TParametrizedFunction<Orvex::Math::IFunction>* function, const char* variable)
        : TParametrizedFunctionFormulaBuilder<Orvex::Math::IFunction>(function, variable)
    {
    }
};
