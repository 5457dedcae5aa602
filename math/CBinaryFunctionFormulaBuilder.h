#pragma once

#include "core/CCharString.h"
#include "math/TLocalFormulaBuilder.h"

/// Builds a function of two variables from a formula: the first variable's name is the first
/// argument, the second's the second argument (the first wins when both are equal); "pi" and
/// the built-in functions keep their meaning, any other name makes the formula null.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Orvex::Math::IBinaryFunction>
{
public:
    /// Null names give the empty name, which no identifier matches.
    explicit CBinaryFunctionFormulaBuilder(const char* xVariable = "x", const char* yVariable = "y")
        : m_XVariable(xVariable), m_YVariable(yVariable)
    {
    }

    /// "pi", then the first variable, then the second; null for any other name.
    Orvex::Math::IBinaryFunction* BuildParam(TNode* node) override;
    Orvex::Math::IBinaryFunction* BuildUnaryFunction(TNode* node, Orvex::Math::IFunction* function) override;
    Orvex::Math::IBinaryFunction* BuildFunctionCall(TNode* node) override;
    Orvex::Math::IBinaryFunction* BuildBinaryFunctionCall(TNode* node) override;

protected:
    Orvex::Core::CCharString m_XVariable;
    Orvex::Core::CCharString m_YVariable;
};
