/*
 * Builds constants and functions from formula text and checks the values, the type of the root
 * object, and that a formula which cannot be read or built yields a null pointer. The builders
 * return raw pointers that the tests take into unique_ptr. Built objects are also cloned, sent
 * through a stream, built on two threads at once and built under a shared parser scope, and must
 * behave the same each time. Depth limits are pinned from both sides, with the deepest accepted
 * formula and the first refused one.
 */
#include "MathTestSupport.h"

#include "math/FormulaBuilders.h"
#include "math/FormulaParse.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;

namespace {

// Type identifiers compared as text with GetTypeID, to pin which class the builder chose for the
// root of a formula.
const char* kTypeOfIdentity = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
const char* kTypeOfFunctionsCombination = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";
const char* kTypeOfConstantsCombination = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";
const char* kTypeOfConstant = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

struct SConstantCase
{
    const char* formula;
    float value;
};

struct SFunctionCase
{
    const char* formula;
    float x;
    float value;
};

} // namespace

TEST(CreateConstantFromFormula, EvaluatesOperatorsWithTheirPrecedenceAndLeftAssociativity)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Powers group from the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64 and not 2 ^ 9 = 512. The minus sign
    // binds tighter than the power, so -2 ^ 2 is 4, and adding max(1, 3) / 2 = 1.5 gives 5.5.
    // Float has no 16777217, which rounds to 16777216, and the 40-digit number exceeds the float
    // range and becomes infinity. In the row of exp to tanh only exp(0), cos(0) and cosh(0) add 1
    // each.
    const SConstantCase cases[] = {
        {"1 + 2 * 3", 7.0f},
        {"(1 + 2) * 3", 9.0f},
        {"2 ^ 3 ^ 2", 64.0f},
        {"-2 ^ 2", 4.0f},
        {"2 ^ -1", 0.5f},
        {"10 - 4 - 3", 3.0f},
        {"-(-3)", 3.0f},
        {"2--3", 5.0f},
        {"-2 ^ 2 + max(1, 3) / 2", 5.5f},
        {"min(4, 2)", 2.0f},
        {"16777217", 16777216.0f},
        {"2.5", 2.5f},
        {".5", 0.5f},
        {"007", 7.0f},
        {"1234567890123456789012345678901234567890", inf},
        {"true + true", 2.0f},
        {"false", 0.0f},
        {"not 0", 1.0f},
        {"not 2", 0.0f},
        {"!1", 0.0f},
        {"1 < 2 and 3 >= 3", 1.0f},
        {"1 < 2 && 3 > 3", 0.0f},
        {"0 or 0", 0.0f},
        {"0 || 2", 1.0f},
        {"1 == 1.0", 1.0f},
        {"1 = 2", 0.0f},
        {"1 <> 1", 0.0f},
        {"1 != 2", 1.0f},
        {"2 <= 1", 0.0f},
        {"sqrt(16) + abs(-2) + floor(2.5) + ceil(2.5) + round(2.4)", 4.0f + 2.0f + 2.0f + 3.0f + 2.0f},
        {"exp(0) + log(1) + cos(0) + sin(0) + tan(0) + cosh(0) + sinh(0) + tanh(0)", 3.0f},
        {" \t\r\n\f1\n", 1.0f},
    };
    for (const SConstantCase& c : cases)
    {
        SCOPED_TRACE(c.formula);
        std::unique_ptr<IConstant> constant(CreateConstantFromFormula(c.formula));
        // ASSERT leaves the whole test on a null pointer, because the next line dereferences it.
        ASSERT_NE(nullptr, constant);
        EXPECT_TRUE(SameFloat(c.value, constant->GetValue()));
    }
}

TEST(CreateConstantFromFormula, GivesPiInSinglePrecision)
{
    std::unique_ptr<IConstant> pi(CreateConstantFromFormula("pi"));
    ASSERT_NE(nullptr, pi);
    // This is the bit pattern of the float nearest to pi, about 3.14159274, so a neighbouring
    // float fails too.
    EXPECT_EQ(0x40490FDBu, Bits(pi->GetValue()));
    // The name alone becomes a plain constant, with no combination around it.
    EXPECT_STREQ(kTypeOfConstant, pi->GetTypeID());
}

TEST(CreateConstantFromFormula, GivesNoObjectForWhatItCannotReadOrBuild)
{
    // Unary operators take a primary, so "- -1" fails while "-(-3)" is accepted. There is no
    // exponent notation: "1e5" is the integer 1 followed by a name. Names and keywords are case
    // sensitive, which rules out "True" and "PI". Calls must also have the right number of
    // arguments.
    const char* formulas[] = {
        // Syntax errors.
        "",
        "   ",
        "1 +",
        "f(",
        "x y",
        "1 2",
        "(1",
        "1e5",
        "--x",
        "- -1",
        "not not 1",
        "-not 1",
        "+1",
        "f(1,)",
        "f(,1)",
        "f(1 2)",
        // Lexical errors: the lexer would skip them and read another formula.
        "1 + 2 ?",
        "1 ? + 2",
        "a | b",
        "1 & 1",
        "3.",
        "1.+2",
        "(1.)",
        "'open",
        "#open",
        "1 ~",
        "@",
        // Names and calls a constant does not know, and what no object stands for.
        "x",
        "x * x + 1",
        "max(1)",
        "min(1, 2, 3)",
        "foo(1)",
        "exp()",
        "exp(1, 2)",
        "7 % 2",
        "'text'",
        "#2000-01-01#",
        "True",
        "PI",
    };
    for (const char* formula : formulas)
    {
        SCOPED_TRACE(formula);
        std::unique_ptr<IConstant> constant(CreateConstantFromFormula(formula));
        EXPECT_EQ(nullptr, constant);
    }
    EXPECT_EQ(nullptr, CreateConstantFromFormula(nullptr));
}

TEST(CreateConstantFromFormula, BuildsATreeOfCombinationsThatClonesAndSurvivesAStream)
{
    std::unique_ptr<IConstant> constant(CreateConstantFromFormula("-2 ^ 2 + max(1, 3) / 2"));
    ASSERT_NE(nullptr, constant);
    // The outermost operator is the plus, so the root is a combination and the power and the
    // division lie below it.
    EXPECT_STREQ(kTypeOfConstantsCombination, constant->GetTypeID());

    std::unique_ptr<IConstant> clone(constant->Clone());
    EXPECT_TRUE(SameFloat(5.5f, clone->GetValue()));
    // The round trip gets a plain pointer, so `constant` keeps its object, and the object read
    // back is a separate one with its own owner.
    std::unique_ptr<IConstant> read(RoundTrip<IConstant>(constant.get()));
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(SameFloat(5.5f, read->GetValue()));
}

TEST(CreateFunctionFromFormula, EvaluatesTheVariableAsTheIdentity)
{
    // At x = 3 the first row is 2 * 9 - 1 = 17. The logical formula is tried three times: at 4 the
    // square root reaches 2, at 2 both sides are false, and at 0.5 the negated comparison is true.
    // The square root of -4 is 0 here, not NaN, and negating 0 must give -0.
    const SFunctionCase cases[] = {
        {"2 * x ^ 2 - 1", 3.0f, 17.0f},
        {"x * x + 1", 3.0f, 10.0f},
        {"2 * pi", 5.0f, 6.2831855f},
        {"sqrt(x)", -4.0f, 0.0f},
        {"min(x, 2)", 5.0f, 2.0f},
        {"max(x, 2)", 5.0f, 5.0f},
        {"not (x > 1) or sqrt(x) >= 2", 4.0f, 1.0f},
        {"not (x > 1) or sqrt(x) >= 2", 2.0f, 0.0f},
        {"not (x > 1) or sqrt(x) >= 2", 0.5f, 1.0f},
        {"-x", 0.0f, -0.0f},
        {"-x", -2.0f, 2.0f},
        {"x", 0.25f, 0.25f},
    };
    for (const SFunctionCase& c : cases)
    {
        // The argument is part of the trace because the same formula occurs with several values of
        // x.
        SCOPED_TRACE(c.formula + std::string(" at ") + std::to_string(c.x));
        std::unique_ptr<IFunction> function(CreateFunctionFromFormula(c.formula, "x"));
        ASSERT_NE(nullptr, function);
        EXPECT_TRUE(SameFloat(c.value, function->Evaluate(c.x)));
    }
}

TEST(CreateConstantFromFormula, RefusesFormulasNestedTooDeepForTheStack)
{
    // Two ways to nest: parentheses deepen the recursion directly, while a chain of sums groups
    // from the left, so each further term puts the tree one level deeper.
    auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    auto chain = [](int terms) {
        std::string text = "1";
        for (int i = 1; i < terms; ++i)
            text += "+1";
        return text;
    };
    // Both limits are inclusive: 100 parentheses and 500 terms still build, and one more of either
    // is refused below. A sum of 500 ones is exact in float.
    std::unique_ptr<IConstant> deepest(CreateConstantFromFormula(nested(100).c_str()));
    ASSERT_NE(nullptr, deepest);
    EXPECT_TRUE(SameFloat(1.0f, deepest->GetValue()));
    std::unique_ptr<IConstant> longest(CreateConstantFromFormula(chain(500).c_str()));
    ASSERT_NE(nullptr, longest);
    EXPECT_TRUE(SameFloat(500.0f, longest->GetValue()));

    // Each of these overflowed the stack in the parser or the builders.
    const std::string tooDeep[] = {nested(101), nested(100000), chain(501), chain(200000)};
    for (const std::string& text : tooDeep)
    {
        // The trace shows the length instead of the text, which runs to 399999 characters for the
        // longest chain.
        SCOPED_TRACE(text.size());
        EXPECT_EQ(nullptr, CreateConstantFromFormula(text.c_str()));
    }
}

TEST(CreateFunctionFromFormula, KnowsOnlyTheVariableItIsGiven)
{
    std::unique_ptr<IFunction> t(CreateFunctionFromFormula("t", "t"));
    ASSERT_NE(nullptr, t);
    // A bare variable becomes the identity itself, without a combination around it.
    EXPECT_STREQ(kTypeOfIdentity, t->GetTypeID());
    EXPECT_TRUE(SameFloat(1.5f, t->Evaluate(1.5f)));

    // A name that is not the given variable is an error. With a null variable name no variable is
    // known, and a different letter case is a different name.
    EXPECT_EQ(nullptr, CreateFunctionFromFormula("x", "t"));
    EXPECT_EQ(nullptr, CreateFunctionFromFormula("x", nullptr));
    EXPECT_EQ(nullptr, CreateFunctionFromFormula("X", "x"));

    // "pi" comes first: a variable named pi is never reached.
    std::unique_ptr<IFunction> pi(CreateFunctionFromFormula("pi", "pi"));
    ASSERT_NE(nullptr, pi);
    // Evaluated at 0, a variable would give 0, so this result shows that the constant won.
    EXPECT_EQ(0x40490FDBu, Bits(pi->Evaluate(0.0f)));
}

TEST(CreateFunctionFromFormula, GivesNoObjectOnAnyErrorAndNothingHalfBuilt)
{
    // Failures deep in a tree whose other branches were built already.
    const char* formulas[] = {
        nullptr,          "",        "x +",       "x y",          "2 * x ^ 2 - y", "max(x, foo(x))",
        "sin(x) + 1 % x", "x + 1 ?", "x |yz + 1", "exp(x) * 'a'", "(x + 1) * --x",
    };
    // A null formula is one of the rows, so the trace text has to be chosen before it is used.
    for (const char* formula : formulas)
    {
        SCOPED_TRACE(formula != nullptr ? formula : "(null)");
        std::unique_ptr<IFunction> function(CreateFunctionFromFormula(formula, "x"));
        EXPECT_EQ(nullptr, function);
    }
}

TEST(CreateFunctionFromFormula, BuildsCombinationsOfLibraryClonesThatSurviveAStream)
{
    std::unique_ptr<IFunction> function(CreateFunctionFromFormula("2 * x ^ 2 - 1", "x"));
    ASSERT_NE(nullptr, function);
    // The outermost operator is the minus, so the root must be a combination of functions.
    EXPECT_STREQ(kTypeOfFunctionsCombination, function->GetTypeID());
    std::unique_ptr<IFunction> read(RoundTrip<IFunction>(function.get()));
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(SameSamples(*function, *read));
    EXPECT_TRUE(SameFloat(17.0f, read->Evaluate(3.0f)));
}

TEST(CreateFunctionFromFormula, BuildsFormulasOnSeveralThreadsAtOnce)
{
    // Adds up 50 freshly built results. Any failure returns early with a sum that is too small, so
    // the comparison after the join reports it and no assertion has to run on the worker thread.
    auto work = [](float& sum) {
        sum = 0.0f;
        for (int i = 0; i < 50; ++i)
        {
            std::unique_ptr<IFunction> function(CreateFunctionFromFormula("2 * x ^ 2 - 1 + max(x, pi)", "x"));
            std::unique_ptr<TIParametrizedFunction<IFunction>> scaled(
                CreateParametrizedFunctionFromFormula("gain * x", "x"));
            // `gain` is a free parameter, so it gets its value before the function is evaluated.
            // With 2 it gives 2 * 1 = 2.
            if (!function || !scaled || !scaled->SetConstantParam("gain", 2.0f))
                return;
            sum += function->Evaluate(3.0f) + scaled->GetFunction()->Evaluate(1.0f);
        }
    };
    float first = 0.0f;
    float second = 0.0f;
    // std::thread copies its arguments, so std::ref is needed for the worker to write into
    // `second`.
    std::thread other(work, std::ref(second));
    work(first);
    // The join must come before `second` is read, or the two threads would race on it.
    other.join();
    const float once = 17.0f + 3.14159274f + 2.0f;
    float expected = 0.0f;
    // Repeats the additions one by one as the workers do. Computing 50 * once could differ,
    // because every float addition rounds.
    for (int i = 0; i < 50; ++i)
        expected += once;
    EXPECT_TRUE(SameFloat(expected, first));
    EXPECT_TRUE(SameFloat(expected, second));
}

TEST(FormulaParserReuse, FormulasBuiltWithSharedRecognizersReadAsOnesBuiltAlone)
{
    // Invalid formulas between valid ones: an error must not carry over to the next formula.
    struct SRow
    {
        // `valid` says whether the formula must build, and `x` is the argument it is evaluated at.
        const char* formula;
        bool valid;
        float x;
    };
    const SRow rows[] = {
        {"1 + 2 * 3", true, 0.0f}, {"x * x - 1", true, 3.0f},  {"1 + (", false, 0.0f}, {"2 ^ 3", true, 0.0f},
        {"1 + 2 ?", false, 0.0f},  {"sin(0) + x", true, 0.5f}, {"", false, 0.0f},      {"max(x, 4) / 2", true, 9.0f},
    };
    std::vector<float> alone;
    // The reference values are taken before any reuse object exists.
    for (const SRow& row : rows)
    {
        std::unique_ptr<IFunction> function(CreateFunctionFromFormula(row.formula, "x"));
        // An invalid formula stores NaN only to keep the indices in step with `rows`. It is never
        // compared.
        alone.push_back(function ? function->Evaluate(row.x) : std::nanf(""));
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        // The builders do not receive this object as an argument; it works by being alive around
        // the calls. It ends with each pass, so the second pass also covers starting again after
        // an earlier one was destroyed.
        CFormulaParserReuse reuse;
        for (std::size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
        {
            SCOPED_TRACE(rows[i].formula);
            std::unique_ptr<IFunction> function(CreateFunctionFromFormula(rows[i].formula, "x"));
            EXPECT_EQ(rows[i].valid, function != nullptr);
            if (function)
            {
                // Exact equality is intended: the same formula at the same argument must not
                // differ in any digit.
                EXPECT_EQ(alone[i], function->Evaluate(rows[i].x));
            }
        }
    }
}
