#include "math/FormulaBuilders.h"

#include "tests/support/WorkCost.h"

#include <gtest/gtest.h>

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

// Builds the formula as a constant, a function of x and one of x and y; each is built or none.
void Build(const std::string& text, bool builds)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> constant(CreateParametrizedConstantFromFormula(text.c_str()));
    std::unique_ptr<TIParametrizedFunction<IFunction>> function(
        CreateParametrizedFunctionFromFormula(text.c_str(), "x"));
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> binary(
        CreateParametrizedBinaryFunctionFromFormula(text.c_str(), "x", "y"));
    EXPECT_EQ(builds, constant != nullptr);
    EXPECT_EQ(builds, function != nullptr);
    EXPECT_EQ(builds, binary != nullptr);
}

} // namespace

// A built-in call whose argument does not build is not built again as a parameter call, so
// that nesting costs time linear in the formula's length, and the result is the same.
TEST(ParametrizedFormulaBuilders, BuildNestedBuiltInCallsInTimeLinearInTheirDepth)
{
    struct Case
    {
        const char* label;
        std::string name;
        std::string inner;
        bool builds;
    };
    const Case cases[] = {
        {"exp around a string", "exp", "'s'", false},
        {"sqrt around a free name and a date", "sqrt", "k + #2001-01-01#", false},
        {"max around a remainder", "max", "k % 2", false},
        {"exp around a free name", "exp", "k", true},
        {"parameter calls around a string", "f", "'s'", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Eight times the depth: about eight times the work when linear; the doubling build
        // does 2^14 times the work from 2 to 16 (and would take an hour at 30).
        std::string texts[17];
        for (int depth : {2, 16})
            texts[depth] = Nested(c.name, depth, c.inner);
        const double ratio = Orvex::Testing::GrowthRatio([&](int depth) { Build(texts[depth], c.builds); }, 2);
        ASSERT_LT(ratio, Orvex::Testing::kLinearGrowthBound);
        Build(Nested(c.name, 30, c.inner), c.builds);
    }
}
