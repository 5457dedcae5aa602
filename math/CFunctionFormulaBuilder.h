#pragma once

#include "core/CCharString.h"
#include "math/TLocalFormulaBuilder.h"

/// Builds a function of one variable from a formula: the variable's name is the identity,
/// "pi" and the built-in functions keep their meaning, any other name makes the formula null.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Orvex::Math::IFunction>
{
public:
    /// A null name gives the empty name, which no identifier matches.
    explicit CFunctionFormulaBuilder(const char* variable = "x") : m_Variable(variable) {}

    /// "pi", then the variable; null for any other name.
    Orvex::Math::IFunction* BuildParam(TNode* node) override;
    Orvex::Math::IFunction* BuildUnaryFunction(TNode* node, Orvex::Math::IFunction* function) override;
    Orvex::Math::IFunction* BuildFunctionCall(TNode* node) override;
    Orvex::Math::IFunction* BuildBinaryFunctionCall(TNode* node) override;

protected:
    Orvex::Core::CCharString m_Variable;
};
