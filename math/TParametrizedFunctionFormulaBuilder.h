#pragma once

#include "math/CBinaryFunctionFormulaBuilder.h"
#include "math/CConstantFormulaBuilder.h"
#include "math/CFunctionFormulaBuilder.h"
#include "math/TParametrizedFunction.h"

/// The plain builder of each kind of result, which the parametrized builder extends.
template <class T>
struct TPlainFormulaBuilder;
template <>
struct TPlainFormulaBuilder<Orvex::Math::IConstant>
{
    typedef CConstantFormulaBuilder Type;
};
template <>
struct TPlainFormulaBuilder<Orvex::Math::IFunction>
{
    typedef CFunctionFormulaBuilder Type;
};
template <>
struct TPlainFormulaBuilder<Orvex::Math::IBinaryFunction>
{
    typedef CBinaryFunctionFormulaBuilder Type;
};

/// Builds a formula of kind T whose unknown names become parameters of a parametrized
/// function: a name that is neither "pi" nor a variable becomes a named constant (value 0), a
/// call of a name that is no built-in function a named function of one argument (the identity
/// until set) or of two arguments (the average until set). Every occurrence gets its own
/// placeholder, listed under its name in the parametrized function; the built object owns
/// them all.
template <class T>
class TParametrizedFunctionFormulaBuilder : protected TPlainFormulaBuilder<T>::Type
{
public:
    typedef typename TPlainFormulaBuilder<T>::Type TBase;
    typedef typename TBase::TNode TNode;

    /// `function` is filled, not owned; `variables` are the plain builder's variable names.
    template <class... TVariables>
    explicit TParametrizedFunctionFormulaBuilder(TParametrizedFunction<T>* function, TVariables... variables)
        : TBase(variables...), m_pFunction(function)
    {
    }

    /// Parses and builds `text`: the new object, owned by the caller, or null.
    T* BuildFormula(const char* text);

    T* BuildParam(TNode* node) override;
    T* BuildFunctionCall(TNode* node) override;
    T* BuildBinaryFunctionCall(TNode* node) override;

private:
    TParametrizedFunction<T>* m_pFunction;
};
