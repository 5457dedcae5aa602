/*
 * Supplies the two-variable cases of the formula builder: identifiers become pi or one of the two
 * arguments, while function calls are passed to helpers inherited from the base. A null result
 * means that the node could not be built.
 */
#include "math/CBinaryFunctionFormulaBuilder.h"

#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"

using Orvex::Math::IBinaryFunction;
using Orvex::Math::IFunction;
using Orvex::Math::TBinaryFunction;
namespace Library = Orvex::Math::FunctionsLibrary;

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParam(TNode* node)
{
    Orvex::Core::CCharString name;
    if (!Orvex::Math::FormulaTree::GetParamName(node, name))
        return nullptr;
    // Tested before the variables, so a variable named "pi" is never reached.
    if (IBinaryFunction* pi = BuildPi(name))
        return pi;
    // A clone is returned because the shared instance must not be handed out as the caller's own
    // object.
    if (name == m_XVariable)
        return TBinaryFunction<&Library::X>::GetInstance().Clone();
    if (name == m_YVariable)
        return TBinaryFunction<&Library::Y>::GetInstance().Clone();
    return nullptr;
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildUnaryFunction(TNode* node, IFunction* function)
{
    return ComposeWithChild(node, function);
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildFunctionCall(TNode* node)
{
    return BuildLibraryFunctionCall(node);
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildBinaryFunctionCall(TNode* node)
{
    return BuildLibraryBinaryFunctionCall(node);
}
