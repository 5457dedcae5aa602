#pragma once

/// The free functions of the math layer: single-precision functions of one and two variables
/// from which curves, surfaces and formulas are built, plus range normalisation.
/// Every function is pure, allocates nothing and may run on any thread, the audio thread
/// included. IEEE results (infinities, NaN) pass through unreported.
namespace Orvex::Math::FunctionsLibrary {

// Functions of one variable.
float Identity(float x);
/// x with its sign bit inverted: 0 gives -0.
float Negate(float x);
float Square(float x);
/// Square root for x > 0, else 0 (never NaN for a negative x).
float SquareRoot(float x);
float Exp(float x);
/// Natural logarithm, unguarded: 0 gives -inf, a negative x NaN.
float Log(float x);
/// NormExpN and NormLogN map [0, 1] onto [0, 1] and invert each other; N = 1, 10, 100, 1000.
float NormExp(float x);
float NormLog(float x);
float NormExp1(float x);
float NormLog1(float x);
float NormExp2(float x);
float NormLog2(float x);
float NormExp3(float x);
float NormLog3(float x);
/// 20 log10(x), in double precision, rounded to float once; unguarded.
float TodB(float x);
/// 10 ^ (0.05 x). [audio-thread] The gain filter calls it per block.
float FromdB(float x);
/// 1 when x is 0 or -0, else 0.
float Not(float x);
float Cos(float x);
float Sin(float x);
float Tan(float x);
float Cosh(float x);
float Sinh(float x);
float Tanh(float x);
float Floor(float x);
float Ceil(float x);
/// Nearest integer, halves away from zero; -0 gives +0. Values outside (-2^31, 2^31) and NaN
/// are returned unchanged (such floats are integral already).
float Round(float x);
/// x with its sign bit cleared.
float Abs(float x);

// Functions of two variables; truth values are exactly 1 and 0, any non-zero operand is true.
/// (x + y) * 0.5, summed first: two huge operands overflow to infinity.
float Average(float x, float y);
/// x on a tie.
float Max(float x, float y);
/// x on a tie.
float Min(float x, float y);
float Sum(float x, float y);
float Difference(float x, float y);
float Product(float x, float y);
float Power(float x, float y);
/// Plain division: a zero divisor gives an infinity, 0/0 NaN.
float Division(float x, float y);
/// Length of the vector (x, y), not a remainder.
float Module(float x, float y);
/// |x - y|
float Distance(float x, float y);
float Equality(float x, float y);
float NotEqual(float x, float y);
float LowerThan(float x, float y);
float LowerThanEqual(float x, float y);
float GreaterThan(float x, float y);
float GreaterThanEqual(float x, float y);
float And(float x, float y);
float Or(float x, float y);
/// x; y is ignored.
float X(float x, float y);
/// y; x is ignored.
float Y(float x, float y);

// Range mapping, no object form and no clamping.
/// (x - min) / (max - min); x - min when max equals min.
float Normalize(float x, float min, float max);
/// (max - min) * v + min.
float Denormalize(float v, float min, float max);

} // namespace Orvex::Math::FunctionsLibrary
