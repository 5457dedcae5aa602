/*
 * Pins the numeric behaviour of the function library, including signed zeros, infinities, NaN and
 * overflow. Tables pair a function pointer with its operands and the expected result, and
 * SameFloat does the comparing. Most results must match exactly; a tolerance is used only where
 * the logarithmic and exponential mappings undo each other.
 */
#include "MathTestSupport.h"

#include "math/FunctionsLibrary.h"

#include <cmath>
#include <limits>

namespace FL = Orvex::Math::FunctionsLibrary;

using Orvex::Math::Testing::SameFloat;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
// NaN is unequal to itself, so an ordinary equality check could never accept it as an expected
// value.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Operands pass through a volatile so that the expected values below come from the run-time
// C library, as the library functions' do, and not from the compiler's constant folding.
float Runtime(float v)
{
    volatile float r = v;
    return r;
}

struct UnaryCase
{
    const char* name;
    float (*function)(float);
    float x;
    float expected;
};

struct BinaryCase
{
    const char* name;
    float (*function)(float, float);
    float x;
    float y;
    float expected;
};

} // namespace

TEST(FunctionsLibrary, UnaryFunctionsGiveTheirPinnedResultsBitForBit)
{
    // Halves round away from zero. For 0.49999997 the float sum with 0.5 is already 1, so taking
    // the floor of that sum would wrongly give 1. The value 3e9 does not fit a 32-bit int and must
    // come back unchanged. A decibel value is scaled by 0.05 to an exponent of ten: 771 gives
    // 38.55, just past the float range. With k = 10, NormLog1 at 0.5 is log(1 + 5) / log(11), and
    // at -0.1 it takes the logarithm of zero.
    const UnaryCase cases[] = {
        {"Round 2.5", FL::Round, 2.5f, 3.0f},
        {"Round -2.5", FL::Round, -2.5f, -3.0f},
        {"Round just below a half", FL::Round, 0.49999997f, 0.0f},
        {"Round -0.3 gives +0", FL::Round, -0.3f, 0.0f},
        {"Round -0 gives +0", FL::Round, -0.0f, 0.0f},
        {"Round 1.5", FL::Round, 1.5f, 2.0f},
        {"Round huge value unchanged", FL::Round, 3e9f, 3e9f},
        {"SquareRoot of a negative", FL::SquareRoot, -4.0f, 0.0f},
        {"SquareRoot 0", FL::SquareRoot, 0.0f, 0.0f},
        {"SquareRoot 4", FL::SquareRoot, 4.0f, 2.0f},
        {"Not 0", FL::Not, 0.0f, 1.0f},
        {"Not -0", FL::Not, -0.0f, 1.0f},
        {"Not 0.001", FL::Not, 0.001f, 0.0f},
        {"Not -7", FL::Not, -7.0f, 0.0f},
        {"Negate 0 gives -0", FL::Negate, 0.0f, -0.0f},
        {"Abs -0 gives +0", FL::Abs, -0.0f, 0.0f},
        {"Abs -3", FL::Abs, -3.0f, 3.0f},
        {"Identity", FL::Identity, -1.25f, -1.25f},
        {"Square", FL::Square, -3.0f, 9.0f},
        {"Log 0", FL::Log, 0.0f, -kInf},
        {"Exp overflows", FL::Exp, 100.0f, kInf},
        {"TodB 1", FL::TodB, 1.0f, 0.0f},
        {"TodB 10", FL::TodB, 10.0f, 20.0f},
        {"TodB 0", FL::TodB, 0.0f, -kInf},
        {"TodB -1", FL::TodB, -1.0f, kNaN},
        {"TodB 0.5 rounds once from double", FL::TodB, 0.5f, static_cast<float>(20.0 * std::log10(0.5))},
        {"FromdB 0", FL::FromdB, 0.0f, 1.0f},
        {"FromdB 20", FL::FromdB, 20.0f, 10.0f},
        {"FromdB -20", FL::FromdB, -20.0f, std::pow(10.0f, Runtime(0.05f * -20.0f))},
        {"FromdB -40", FL::FromdB, -40.0f, 0x1.47ae14p-7f},
        {"FromdB overflows", FL::FromdB, 771.0f, kInf},
        {"NormLog1 0.5", FL::NormLog1, 0.5f, std::log(Runtime(6.0f)) / std::log(Runtime(11.0f))},
        {"NormLog below its domain", FL::NormLog, -2.0f, kNaN},
        {"NormLog1 at -1/k", FL::NormLog1, -0.1f, -kInf},
        {"NormExp1 multiplies by 0.1f", FL::NormExp1, 0.5f,
         (std::exp(Runtime(0.5f) * std::log(Runtime(11.0f))) - 1.0f) * 0.1f},
        {"Floor", FL::Floor, -1.5f, -2.0f},
        {"Ceil", FL::Ceil, -1.5f, -1.0f},
        {"Cos 0", FL::Cos, 0.0f, 1.0f},
    };
    for (const UnaryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An equality check would treat 0 and -0 as the same, yet several rows differ in just that
        // sign.
        EXPECT_TRUE(SameFloat(c.expected, c.function(c.x)));
    }
}

TEST(FunctionsLibrary, NormalisedLogAndExpFamiliesMapTheUnitRangeOntoItselfAndInvertEachOther)
{
    struct Pair
    {
        const char* name;
        float (*log)(float);
        float (*exp)(float);
    };
    // Each row joins a logarithm with the exponential of the same k. The forward mapping is log(1
    // + k * x) / log(1 + k), so 0 goes to 0 and 1 to 1 for every k.
    const Pair pairs[] = {{"k = 1", FL::NormLog, FL::NormExp},
                          {"k = 10", FL::NormLog1, FL::NormExp1},
                          {"k = 100", FL::NormLog2, FL::NormExp2},
                          {"k = 1000", FL::NormLog3, FL::NormExp3}};
    for (const Pair& p : pairs)
    {
        SCOPED_TRACE(p.name);
        // The logarithm must be exact at both ends of the range, the exponential only at 0. Its
        // value at 1 is covered by the tolerance in the loop.
        EXPECT_TRUE(SameFloat(0.0f, p.log(0.0f)));
        EXPECT_TRUE(SameFloat(1.0f, p.log(1.0f)));
        EXPECT_TRUE(SameFloat(0.0f, p.exp(0.0f)));
        // The step 0.125 is exact in binary, so x reaches 1 without drift and the loop tests nine
        // points, both ends included.
        for (float x = 0.0f; x <= 1.0f; x += 0.125f)
            EXPECT_NEAR(x, p.exp(p.log(x)), 1e-5f) << "x = " << x;
    }
}

TEST(FunctionsLibrary, BinaryFunctionsGiveTheirPinnedResultsBitForBit)
{
    // Logical functions take any nonzero operand as true, negative ones included, and return 1 or
    // 0. Average adds first, so two operands of 3e38 overflow to infinity although their mean
    // would fit. On a tie Max and Min return x, which shows only in the sign of a zero. Module is
    // sqrt(9 + 16) = 5 for (3, 4), and Distance is the same in either order.
    const BinaryCase cases[] = {
        {"Division 1/0", FL::Division, 1.0f, 0.0f, kInf},
        {"Division -1/0", FL::Division, -1.0f, 0.0f, -kInf},
        {"Division 0/0", FL::Division, 0.0f, 0.0f, kNaN},
        {"Module is the length of (3, 4)", FL::Module, 3.0f, 4.0f, 5.0f},
        {"Distance (2, 5)", FL::Distance, 2.0f, 5.0f, 3.0f},
        {"Distance (5, 2)", FL::Distance, 5.0f, 2.0f, 3.0f},
        {"Average sums before halving", FL::Average, 3e38f, 3e38f, kInf},
        {"Average", FL::Average, 2.0f, 4.0f, 3.0f},
        {"And (0.5, -2)", FL::And, 0.5f, -2.0f, 1.0f},
        {"And (0, 7)", FL::And, 0.0f, 7.0f, 0.0f},
        {"Or (0, 0)", FL::Or, 0.0f, 0.0f, 0.0f},
        {"Or (0, -0.001)", FL::Or, 0.0f, -0.001f, 1.0f},
        {"LowerThanEqual (1, 1)", FL::LowerThanEqual, 1.0f, 1.0f, 1.0f},
        {"GreaterThanEqual (1, 1)", FL::GreaterThanEqual, 1.0f, 1.0f, 1.0f},
        {"LowerThan (1, 1)", FL::LowerThan, 1.0f, 1.0f, 0.0f},
        {"GreaterThan (1, 1)", FL::GreaterThan, 1.0f, 1.0f, 0.0f},
        {"Equality of zeros", FL::Equality, 0.0f, -0.0f, 1.0f},
        {"NotEqual", FL::NotEqual, 1.0f, 2.0f, 1.0f},
        {"X", FL::X, 3.0f, 9.0f, 3.0f},
        {"Y", FL::Y, 3.0f, 9.0f, 9.0f},
        {"Max keeps x on a tie", FL::Max, 0.0f, -0.0f, 0.0f},
        {"Min keeps x on a tie", FL::Min, -0.0f, 0.0f, -0.0f},
        {"Max", FL::Max, -1.0f, 2.0f, 2.0f},
        {"Min", FL::Min, -1.0f, 2.0f, -1.0f},
        {"Power (2, 0.5)", FL::Power, 2.0f, 0.5f, std::sqrt(Runtime(2.0f))},
        {"Power of a negative base to a fraction", FL::Power, -8.0f, 1.0f / 3.0f, kNaN},
        {"Power of zero to a negative exponent", FL::Power, 0.0f, -1.0f, kInf},
        {"Sum", FL::Sum, 1.5f, 2.25f, 3.75f},
        {"Difference", FL::Difference, 1.5f, 2.25f, -0.75f},
        {"Product", FL::Product, 1.5f, -2.0f, -3.0f},
    };
    for (const BinaryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameFloat(c.expected, c.function(c.x, c.y)));
    }
}

TEST(FunctionsLibrary, NormalizeAndDenormalizeMapWithoutClampingAndNeverDivideByAnEmptyRange)
{
    struct Case
    {
        const char* name;
        float (*function)(float, float, float);
        float v, min, max, expected;
    };
    // Normalize computes (v - min) / (max - min), so 15 in the range 0 to 10 gives 1.5 and is not
    // cut to 1. When min equals max the difference is returned undivided: 5 - 3 = 2. Denormalize
    // goes the other way, min + v * (max - min), and also leaves values outside 0 to 1 as they
    // are.
    const Case cases[] = {
        {"Normalize inside", FL::Normalize, 5.0f, 0.0f, 10.0f, 0.5f},
        {"Normalize above", FL::Normalize, 15.0f, 0.0f, 10.0f, 1.5f},
        {"Normalize empty range", FL::Normalize, 5.0f, 3.0f, 3.0f, 2.0f},
        {"Denormalize inside", FL::Denormalize, 0.5f, 0.0f, 10.0f, 5.0f},
        {"Denormalize above", FL::Denormalize, 1.5f, 0.0f, 10.0f, 15.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameFloat(c.expected, c.function(c.v, c.min, c.max)));
    }
}
