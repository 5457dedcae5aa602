#pragma once

#include "math/TLocalFormulaBuilder.h"

/// Builds a constant from a formula: numbers, operators, the built-in functions and "pi";
/// any other name makes the formula null.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Orvex::Math::IConstant>
{
public:
    CConstantFormulaBuilder() {}

    /// "pi"; null for any other name.
    Orvex::Math::IConstant* BuildParam(TNode* node) override;
    Orvex::Math::IConstant* BuildUnaryFunction(TNode* node, Orvex::Math::IFunction* function) override;
    Orvex::Math::IConstant* BuildFunctionCall(TNode* node) override;
    Orvex::Math::IConstant* BuildBinaryFunctionCall(TNode* node) override;
};
