#include "math/FormulaBuilders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

using namespace Orvex::Math;

namespace {

// `depth` calls of `name` around `inner`: "exp(exp(... inner ...))".
std::string Nested(const std::string& name, int depth, const std::string& inner)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += name + "(";
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += name == "min" || name == "max" ? ", 1)" : ")";
    return text;
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// A built-in call whose argument does not build is not built again as a parameter call, so
// that nesting costs time linear in the formula's length, and the result is the same.
TEST(ParametrizedFormulaBuilders, BuildNestedBuiltInCallsInTimeLinearInTheirDepth)
{
    struct Case
    {
        const char* label;
        std::string text;
        bool builds;
    };
    const Case cases[] = {
        {"30 exp around a string", Nested("exp", 30, "'s'"), false},
        {"30 sqrt around a free name and a date", Nested("sqrt", 30, "k + #2001-01-01#"), false},
        {"30 max around a remainder", Nested("max", 30, "k % 2"), false},
        {"30 exp around a free name", Nested("exp", 30, "k"), true},
        {"30 parameter calls around a string", Nested("f", 30, "'s'"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const double seconds = SecondsOf([&] {
            std::unique_ptr<TIParametrizedFunction<IConstant>> constant(
                CreateParametrizedConstantFromFormula(c.text.c_str()));
            std::unique_ptr<TIParametrizedFunction<IFunction>> function(
                CreateParametrizedFunctionFromFormula(c.text.c_str(), "x"));
            std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> binary(
                CreateParametrizedBinaryFunctionFromFormula(c.text.c_str(), "x", "y"));
            EXPECT_EQ(c.builds, constant != nullptr);
            EXPECT_EQ(c.builds, function != nullptr);
            EXPECT_EQ(c.builds, binary != nullptr);
        });
        // Far above a linear build (milliseconds), far below the doubling one (an hour at 30).
        EXPECT_LT(seconds, 1.0);
    }
}
