/*
 * Turns formula text into function objects by two routes. Plain constants and functions pass a
 * builder on the stack to BuildFromFormula, which parses the text and builds the tree.
 * Parametrized ones go through CreateParametrized, which makes the outer object first because the
 * builder fills it while building, then sets the built function in it. On both routes a formula
 * that does not build comes back as null.
 */
#include "math/FormulaBuilders.h"

#include "math/CBinaryFunctionFormulaBuilder.h"
#include "math/CConstantFormulaBuilder.h"
#include "math/CFunctionFormulaBuilder.h"
#include "math/CParametrizedBinaryFunctionFormulaBuilder.h"
#include "math/CParametrizedFunctionFormulaBuilder.h"
#include "math/FormulaParse.h"
#include "math/TParametrizedFunctionFormulaBuilder.h"

#include <memory>

using Orvex::Math::BuildFromFormula;
using Orvex::Math::IBinaryFunction;
using Orvex::Math::IConstant;
using Orvex::Math::IFunction;
using Orvex::Math::TIParametrizedFunction;

namespace {

/// The parametrized entry points: a parametrized function that the builder fills, handed out
/// with its built object, or deleted (lists and all) when the formula does not build.
template <class T, class TBuilder, class... TVariables>
TIParametrizedFunction<T>* CreateParametrized(const char* text, TVariables... variables)
{
    try
    {
        // Owned here until release(), so an early return or an exception deletes it. The builder
        // holds just the raw pointer and, being declared later, is destroyed first.
        std::unique_ptr<TParametrizedFunction<T>> function(new TParametrizedFunction<T>);
        TBuilder builder(function.get(), variables...);
        if (text == nullptr)
            return nullptr;
        T* built = builder.BuildFormula(text);
        if (built == nullptr)
            return nullptr;
        function->SetFunction(built);
        // Ownership passes to the caller last, once the built object has been set.
        return function.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

IConstant* CreateConstantFromFormula(const char* text)
{
    CConstantFormulaBuilder builder;
    return BuildFromFormula<IConstant>(text, builder);
}

IFunction* CreateFunctionFromFormula(const char* text, const char* variable)
{
    // BuildFromFormula catches what building throws; this block also covers the construction of
    // the builder from the variable name.
    try
    {
        CFunctionFormulaBuilder builder(variable);
        return BuildFromFormula<IFunction>(text, builder);
    }
    catch (...)
    {
        return nullptr;
    }
}

TIParametrizedFunction<IConstant>* CreateParametrizedConstantFromFormula(const char* text)
{
    // The variable pack is empty here, so the builder is constructed from the function alone.
    return CreateParametrized<IConstant, TParametrizedFunctionFormulaBuilder<IConstant>>(text);
}

TIParametrizedFunction<IFunction>* CreateParametrizedFunctionFromFormula(const char* text, const char* variable)
{
    return CreateParametrized<IFunction, CParametrizedFunctionFormulaBuilder>(text, variable);
}

TIParametrizedFunction<IBinaryFunction>*
CreateParametrizedBinaryFunctionFromFormula(const char* text, const char* xVariable, const char* yVariable)
{
    // The names reach the builder's constructor in this order, x before y; exchanging them would
    // exchange the arguments of the built function.
    return CreateParametrized<IBinaryFunction, CParametrizedBinaryFunctionFormulaBuilder>(text, xVariable, yVariable);
}
