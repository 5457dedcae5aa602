/*
 * Builds a formula and turns the names that the plain builder cannot resolve into placeholders,
 * listed in the parametrized function being filled. The overrides ask the plain builder first and
 * go on only when it yields null. Calls build their arguments through Build, so nested parameters
 * are listed in the same walk.
 */
#include "math/TParametrizedFunctionFormulaBuilder.h"

#include "math/FormulaParse.h"

#include <memory>

using Orvex::Core::CCharString;
using Orvex::Math::CBinaryFunctionProxy;
using Orvex::Math::CFunctionProxy;
using Orvex::Math::IBinaryFunction;
using Orvex::Math::IFunction;
using Orvex::Math::TFormulaObjects;
namespace Tree = Orvex::Math::FormulaTree;

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildFormula(const char* text)
{
    return Orvex::Math::BuildFromFormula<T>(text, *this);
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParam(TNode* node)
{
    CCharString name;
    if (!Tree::GetParamName(node, name))
        return nullptr;
    // Known names must win here, or "pi" and the variables would turn into constants of value 0.
    if (T* known = TBase::BuildParam(node))
        return known;
    if (name.GetLength() == 0 || m_pFunction == nullptr)
        return nullptr;
    typedef typename TParametrizedFunction<T>::TConstantPlaceholder TPlaceholder;
    // In a + a this runs twice, so "a" lists two placeholders and one SetConstantParam call
    // changes both.
    std::unique_ptr<TPlaceholder> placeholder(new TPlaceholder(0.0f));
    m_pFunction->AddConstantPlaceholder(name, placeholder.get());
    return placeholder.release();
}

// A built-in call is never retried as a parameter call: when its argument does not build, the
// argument would fail again, and the retry would double the work at every level of nesting.
template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildFunctionCall(TNode* node)
{
    if (T* known = TBase::BuildFunctionCall(node))
        return known;
    // The argument count matters too: max with one argument is not a built-in call, so it passes
    // this test and becomes a function parameter named "max".
    if (TBase::IsLibraryCall(node))
        return nullptr;
    CCharString name;
    if (Tree::GetChildCount(node) != 1 || !Tree::GetText(node, name) || name.GetLength() == 0 || m_pFunction == nullptr)
        return nullptr;
    // Listed before the argument is built: in f(f(x)) the outer call comes first.
    CFunctionProxy* proxy = new CFunctionProxy(nullptr, false);
    std::unique_ptr<IFunction> function(proxy);
    m_pFunction->AddFunctionPlaceholder(name, proxy);
    std::unique_ptr<T> argument(this->Build(Tree::GetChild(node, 0)));
    if (!argument)
        return nullptr;
    return TFormulaObjects<T>::Composition(function, argument);
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildBinaryFunctionCall(TNode* node)
{
    if (T* known = TBase::BuildBinaryFunctionCall(node))
        return known;
    if (TBase::IsLibraryCall(node))
        return nullptr;
    CCharString name;
    if (Tree::GetChildCount(node) != 2 || !Tree::GetText(node, name) || name.GetLength() == 0 || m_pFunction == nullptr)
        return nullptr;
    CBinaryFunctionProxy* proxy = new CBinaryFunctionProxy(nullptr, false);
    std::unique_ptr<IBinaryFunction> function(proxy);
    // In g(g(a, b), c) the outer proxy is listed first, so it owns the clone when g is set.
    // One-argument calls use another map: g(a) is a separate parameter.
    m_pFunction->AddBinaryFunctionPlaceholder(name, proxy);
    std::unique_ptr<T> left(this->Build(Tree::GetChild(node, 0)));
    if (!left)
        return nullptr;
    std::unique_ptr<T> right(this->Build(Tree::GetChild(node, 1)));
    if (!right)
        return nullptr;
    return TFormulaObjects<T>::Combination(left, right, function);
}

// The template members are defined in this source file, so each kind of result is instantiated
// here for other sources to link against.
template class TParametrizedFunctionFormulaBuilder<Orvex::Math::IConstant>;
template class TParametrizedFunctionFormulaBuilder<Orvex::Math::IFunction>;
template class TParametrizedFunctionFormulaBuilder<Orvex::Math::IBinaryFunction>;
