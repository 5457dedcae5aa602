/*
 * Pins down the table of value curves: each number has a fixed name, label and shape, and each
 * curve comes as a function and the inverse that undoes it on 0 to 1. The first test walks the
 * whole table, going from number to texts, from name back to number, and then to the two
 * functions. The others cover the fallbacks: a number outside the table gives the linear curve,
 * while an unknown name is refused and leaves the caller's variable alone.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/EParamValueCurve.h"
#include "math/IFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;

TEST(EParamValueCurve, EachCurveHasItsNameLabelAndAnInverseThatUndoesIt)
{
    // The expected values follow from the shapes. For Log3 it is log(1 + 1000 * 0.5) / log(1 +
    // 1000), about 0.9; for Exp3 it is (1001^0.5 - 1) / 1000, about 0.03. Fast curves lie above
    // 0.5 at the half and slow ones below, except Log0 and Exp0, which stay at 0.5.
    const struct
    {
        int index;
        const char* name;
        const char* label;
        float atHalf; // the curve's function at 0.5
    } rows[] = {
        {0, "Log3", "Fast 5", std::log(501.0f) / std::log(1001.0f)},
        {1, "Log2", "Fast 4", std::log(51.0f) / std::log(101.0f)},
        {2, "Log1", "Fast 3", std::log(6.0f) / std::log(11.0f)},
        {3, "Log0", "Fast 2", 0.5f},
        {4, "Square Root", "Fast 1", std::sqrt(0.5f)},
        {5, "Log", "Fast", std::log(1.5f) / std::log(2.0f)},
        {6, "Linear", "Linear", 0.5f},
        {7, "Exp", "Slow", std::sqrt(2.0f) - 1.0f},
        {8, "Square", "Slow 1", 0.25f},
        {9, "Exp0", "Slow 2", 0.5f},
        {10, "Exp1", "Slow 3", (std::sqrt(11.0f) - 1.0f) * 0.1f},
        {11, "Exp2", "Slow 4", (std::sqrt(101.0f) - 1.0f) * 0.01f},
        {12, "Exp3", "Slow 5", (std::sqrt(1001.0f) - 1.0f) * 0.001f},
    };
    // A curve added to the enumeration without a row here stops the test at this line.
    ASSERT_EQ(sizeof rows / sizeof rows[0], static_cast<size_t>(kParamValueCurveCount));
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The cast ties each name to its number, so reordering the enumerators fails the test.
        const EParamValueCurve curve = static_cast<EParamValueCurve>(row.index);
        EXPECT_STREQ(GetValueCurveName(curve), row.name);
        EXPECT_STREQ(GetValueCurveLabel(curve), row.label);
        EParamValueCurve found = eParamValueCurveLinear;
        EXPECT_TRUE(FindValueCurve(row.name, found));
        EXPECT_EQ(found, curve);

        const Math::IFunction* function = nullptr;
        const Math::IFunction* inverse = nullptr;
        GetValueCurveFunctions(curve, function, inverse);
        // Both pointers are dereferenced below, so a null has to end the test here.
        ASSERT_NE(function, nullptr);
        ASSERT_NE(inverse, nullptr);
        EXPECT_NEAR(function->Evaluate(0.5f), row.atHalf, 1e-6f);
        // The round trip includes both ends of the range. Its tolerance is wider than the one
        // above because the rounding of two evaluations adds up.
        for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        {
            SCOPED_TRACE(u);
            EXPECT_NEAR(inverse->Evaluate(function->Evaluate(u)), u, 1e-5f);
        }

        // Asking twice must give the same objects, since the tests below tell curves apart by
        // comparing pointers.
        const Math::IFunction* again = nullptr;
        const Math::IFunction* inverseAgain = nullptr;
        GetValueCurveFunctions(curve, again, inverseAgain);
        EXPECT_EQ(again, function);
        EXPECT_EQ(inverseAgain, inverse);
    }
}

TEST(EParamValueCurve, SquareRootAndSquareArePairedBothWays)
{
    const Math::IFunction* function = nullptr;
    const Math::IFunction* inverse = nullptr;
    GetValueCurveFunctions(eParamValueCurveSquareRoot, function, inverse);
    const Math::IFunction* squareFunction = nullptr;
    const Math::IFunction* squareInverse = nullptr;
    GetValueCurveFunctions(eParamValueCurveSquare, squareFunction, squareInverse);
    EXPECT_EQ(function, squareInverse);
    EXPECT_EQ(inverse, squareFunction);
    EXPECT_FLOAT_EQ(function->Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(inverse->Evaluate(0.5f), 0.25f);
}

TEST(EParamValueCurve, LinearLikeAndOutOfRangeCurvesGiveTheIdentity)
{
    const Math::IFunction* linear = nullptr;
    const Math::IFunction* linearInverse = nullptr;
    GetValueCurveFunctions(eParamValueCurveLinear, linear, linearInverse);
    EXPECT_EQ(linear, linearInverse);
    // 3 and 9 are Log0 and Exp0, which are in the table but linear; 13 is the first number past
    // its end.
    for (int index : {3, 9, -1, 13, 1000})
    {
        SCOPED_TRACE(index);
        const Math::IFunction* function = nullptr;
        const Math::IFunction* inverse = nullptr;
        GetValueCurveFunctions(static_cast<EParamValueCurve>(index), function, inverse);
        EXPECT_EQ(function, linear);
        EXPECT_EQ(inverse, linear);
        EXPECT_EQ(function->Evaluate(0.3f), 0.3f);
    }
    EXPECT_STREQ(GetValueCurveName(static_cast<EParamValueCurve>(13)), "Linear");
    EXPECT_STREQ(GetValueCurveLabel(static_cast<EParamValueCurve>(-1)), "Linear");
}

TEST(EParamValueCurve, UnknownNamesHaveNoCurve)
{
    // Matching is exact: case counts, and a label such as "Fast 5" is no name.
    for (const char* name : {"linear", "Square root", "", "Fast 5", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(name ? name : "null");
        // Starts at a curve other than linear, so that writing the linear fallback on failure
        // would show.
        EParamValueCurve curve = eParamValueCurveExp2;
        EXPECT_FALSE(FindValueCurve(name, curve));
        EXPECT_EQ(curve, eParamValueCurveExp2);
    }
}
