/*
 * Computes each result from the arguments alone, so calls need no setup or order. Comparisons and
 * logic return 1 or 0 as floats, which lets their results feed And, Or, Not or plain arithmetic.
 * How NaN comes out depends on the way each comparison is written, so turning one round can change
 * results even where ordinary numbers give the same.
 */
#include "math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>

namespace Orvex::Math::FunctionsLibrary {

float Identity(float x) { return x; }
float Negate(float x) { return -x; }
float Square(float x) { return x * x; }
// The comparison is false for NaN as well, so NaN gives 0.
float SquareRoot(float x) { return std::sqrt(x > 0.0f ? x : 0.0f); }
float Exp(float x) { return std::exp(x); }
float Log(float x) { return std::log(x); }

// NormExpN ends with a multiplication by the float 1/k, not a division by k: the two differ
// in the last bit for some inputs.
float NormExp(float x) { return std::exp(x * std::log(2.0f)) - 1.0f; }
// Reaches -inf at x = -1 and is NaN below.
float NormLog(float x) { return std::log(x + 1.0f) / std::log(2.0f); }
// The base is 10 + 1 so that the ends stay fixed: x = 0 gives (1 - 1) * 0.1 = 0, x = 1 gives (11 -
// 1) * 0.1 = 1, up to rounding.
float NormExp1(float x) { return (std::exp(x * std::log(11.0f)) - 1.0f) * 0.1f; }
float NormLog1(float x) { return std::log(10.0f * x + 1.0f) / std::log(11.0f); }
// A larger N bends the curve more: x = 0.5 gives about (10.05 - 1) * 0.01 = 0.09, where NormExp1
// gives about 0.23.
float NormExp2(float x) { return (std::exp(x * std::log(101.0f)) - 1.0f) * 0.01f; }
float NormLog2(float x) { return std::log(100.0f * x + 1.0f) / std::log(101.0f); }
float NormExp3(float x) { return (std::exp(x * std::log(1001.0f)) - 1.0f) * 0.001f; }
float NormLog3(float x) { return std::log(1000.0f * x + 1.0f) / std::log(1001.0f); }

// 10 gives 20 and 0.5 about -6.02; 0 gives -inf and a negative x NaN.
float TodB(float x) { return static_cast<float>(20.0 * std::log10(static_cast<double>(x))); }
// Inverse of TodB: -20 gives 10 ^ -1 = 0.1.
float FromdB(float x) { return std::pow(10.0f, 0.05f * x); }

float Not(float x) { return x == 0.0f ? 1.0f : 0.0f; }
float Cos(float x) { return std::cos(x); }
float Sin(float x) { return std::sin(x); }
float Tan(float x) { return std::tan(x); }
float Cosh(float x) { return std::cosh(x); }
float Sinh(float x) { return std::sinh(x); }
float Tanh(float x) { return std::tanh(x); }
float Floor(float x) { return std::floor(x); }
float Ceil(float x) { return std::ceil(x); }

float Round(float x)
{
    // The int conversion below is undefined outside (-2^31, 2^31); floats that large are
    // integers already, and NaN has nothing to round.
    if (!(std::fabs(x) < 2147483648.0f))
        return x;
    // In double, a float just below 0.5 plus 0.5 stays below 1 and truncates to 0.
    double d = x;
    // The conversion truncates towards zero, so the half is added away from it: 2.5 becomes 3.0
    // and gives 3, -2.5 becomes -3.0 and gives -3. Zero takes the second branch, and -0.5
    // truncates to 0.
    d = x > 0.0f ? d + 0.5 : d - 0.5;
    return static_cast<float>(static_cast<std::int32_t>(d));
}

float Abs(float x) { return std::fabs(x); }

float Average(float x, float y) { return (x + y) * 0.5f; }
// A NaN in either operand makes the test false and returns y: Max(NaN, 1) is 1, Max(1, NaN) is
// NaN.
float Max(float x, float y) { return x >= y ? x : y; }
// With a NaN the test fails and x is returned: Min(1, NaN) is 1, Min(NaN, 1) is NaN.
float Min(float x, float y) { return y < x ? y : x; }
float Sum(float x, float y) { return x + y; }
float Difference(float x, float y) { return x - y; }
float Product(float x, float y) { return x * y; }
float Power(float x, float y) { return std::pow(x, y); }
float Division(float x, float y) { return x / y; }
// (3, 4) gives 5. The squares can overflow to infinity although the length itself would fit a
// float.
float Module(float x, float y) { return std::sqrt(x * x + y * y); }
float Distance(float x, float y) { return std::fabs(x - y); }
// Exact comparison without tolerance; NaN equals nothing, itself included, while 0 equals -0.
float Equality(float x, float y) { return x == y ? 1.0f : 0.0f; }
float NotEqual(float x, float y) { return x != y ? 1.0f : 0.0f; }
float LowerThan(float x, float y) { return x < y ? 1.0f : 0.0f; }
float LowerThanEqual(float x, float y) { return x <= y ? 1.0f : 0.0f; }
float GreaterThan(float x, float y) { return x > y ? 1.0f : 0.0f; }
float GreaterThanEqual(float x, float y) { return x >= y ? 1.0f : 0.0f; }
// NaN differs from 0 and so counts as true, here and in Or.
float And(float x, float y) { return x == 0.0f ? 0.0f : (y != 0.0f ? 1.0f : 0.0f); }
float Or(float x, float y) { return x != 0.0f ? 1.0f : (y != 0.0f ? 1.0f : 0.0f); }
float X(float x, float) { return x; }
float Y(float, float y) { return y; }

// 30 in the range 20 to 60 gives 10 / 40 = 0.25. A reversed range works too: 2.5 from 10 to 0
// gives -7.5 / -10 = 0.75.
float Normalize(float x, float min, float max) { return max != min ? (x - min) / (max - min) : x - min; }

// Undoes Normalize when min and max differ: 0.25 * 40 + 20 = 30. When they are equal, a finite v
// gives min.
float Denormalize(float v, float min, float max) { return (max - min) * v + min; }

} // namespace Orvex::Math::FunctionsLibrary
