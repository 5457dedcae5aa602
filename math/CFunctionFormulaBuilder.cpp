/*
 * Turns name nodes of a one-variable formula into pi, the identity or null, and passes unary
 * functions and calls to the helpers of TLocalFormulaBuilder.
 */
#include "math/CFunctionFormulaBuilder.h"

#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

using Orvex::Math::IFunction;

IFunction* CFunctionFormulaBuilder::BuildParam(TNode* node)
{
    Orvex::Core::CCharString name;
    if (!Orvex::Math::FormulaTree::GetParamName(node, name))
        return nullptr;
    // Pi is tried first, so a variable that is itself named "pi" stands for the number and not for
    // the argument.
    if (IFunction* pi = BuildPi(name))
        return pi;
    if (name == m_Variable)
        return Orvex::Math::TFunction<&Orvex::Math::FunctionsLibrary::Identity>::GetInstance().Clone();
    return nullptr;
}

IFunction* CFunctionFormulaBuilder::BuildUnaryFunction(TNode* node, IFunction* function)
{
    return ComposeWithChild(node, function);
}

IFunction* CFunctionFormulaBuilder::BuildFunctionCall(TNode* node) { return BuildLibraryFunctionCall(node); }

IFunction* CFunctionFormulaBuilder::BuildBinaryFunctionCall(TNode* node)
{
    return BuildLibraryBinaryFunctionCall(node);
}
