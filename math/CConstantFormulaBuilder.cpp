/*
 * Turns name nodes of a formula into the constant pi or null, and passes unary functions and calls
 * to the shared helpers of TLocalFormulaBuilder, because a constant formula has no variable to
 * bind.
 */
#include "math/CConstantFormulaBuilder.h"

using Orvex::Math::IConstant;
using Orvex::Math::IFunction;

IConstant* CConstantFormulaBuilder::BuildParam(TNode* node)
{
    Orvex::Core::CCharString name;
    if (!Orvex::Math::FormulaTree::GetParamName(node, name))
        return nullptr;
    return BuildPi(name);
}

IConstant* CConstantFormulaBuilder::BuildUnaryFunction(TNode* node, IFunction* function)
{
    return ComposeWithChild(node, function);
}

IConstant* CConstantFormulaBuilder::BuildFunctionCall(TNode* node) { return BuildLibraryFunctionCall(node); }

IConstant* CConstantFormulaBuilder::BuildBinaryFunctionCall(TNode* node)
{
    return BuildLibraryBinaryFunctionCall(node);
}
