/*
 * Exercises the builders that turn formula text into a function, constant or binary function with
 * named parameters. Names other than pi and the given variables become parameters, sorted by how
 * they are used, and stay at neutral placeholders until a Set call binds them. The tests list the
 * names through iterators, evaluate, bind and evaluate again on the object that GetFunction
 * returns. That object belongs to the parametrized wrapper, so the tests do not delete it.
 */
#include "MathTestSupport.h"

#include "math/FormulaBuilders.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

typedef Orvex::Containers::IConstValueIterator<const char*> TNames;

/// The names an iterator walks, sorted (the map's order is its own).
std::vector<std::string> Names(TNames* iterator)
{
    // Takes ownership of the iterator and walks it at once, so a null iterator is not allowed; a
    // kind without names must still yield an iterator that is done.
    std::unique_ptr<TNames> names(iterator);
    std::vector<std::string> result;
    // The text is copied into a std::string, so the result does not depend on the iterator, which
    // is deleted on return.
    for (names->First(); !names->IsDone(); names->Next())
        result.push_back(names->GetValue());
    // The order is by character code, so "$x" (36 for the dollar sign) comes before "gain.value"
    // (103 for g). Expected lists must be written in this order.
    std::sort(result.begin(), result.end());
    return result;
}

typedef std::vector<std::string> TList;

// Compares the three kinds together, so a name filed under a wrong or an additional kind fails
// too. An empty list means that the kind must have no names.
template <class T>
void ExpectParams(TIParametrizedFunction<T>& function, const TList& constants, const TList& functions,
                  const TList& binaryFunctions)
{
    EXPECT_EQ(constants, Names(function.CreateConstantParamsIterator()));
    EXPECT_EQ(functions, Names(function.CreateFunctionParamsIterator()));
    EXPECT_EQ(binaryFunctions, Names(function.CreateBinaryFunctionParamsIterator()));
}

} // namespace

TEST(CreateParametrizedFunctionFromFormula, MakesFreeNamesParametersThatAreSetByName)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        CreateParametrizedFunctionFromFormula("gain * shape(x) + offset", "x"));
    ASSERT_NE(nullptr, formula);
    ExpectParams(*formula, {"gain", "offset"}, {"shape"}, {});
    // Fetched once, before any parameter is set, and used again afterwards: the Set calls must act
    // on this object and not replace it.
    IFunction* function = formula->GetFunction();
    ASSERT_NE(nullptr, function);
    // Unset constants are 0 and the unset function is the identity, so this is 0 * 3 + 0.
    EXPECT_TRUE(SameFloat(0.0f, function->Evaluate(3.0f)));

    EXPECT_TRUE(formula->SetConstantParam("gain", 2.0f));
    EXPECT_TRUE(formula->SetConstantParam("offset", 1.0f));
    EXPECT_TRUE(formula->SetFunctionParam("shape", TFunction<&FL::Square>::GetInstance()));
    // 2 * 9 + 1 = 19.
    EXPECT_TRUE(SameFloat(19.0f, function->Evaluate(3.0f)));

    // The built object is an ordinary function object: a clone keeps the bound parameters.
    std::unique_ptr<IFunction> clone(function->Clone());
    EXPECT_TRUE(SameFloat(19.0f, clone->Evaluate(3.0f)));
}

TEST(CreateParametrizedFunctionFromFormula, LeavesPlaceholdersAtZeroIdentityAndAverageUntilSet)
{
    // With x = 3 the unset constants give 0 * 3 + 0 = 0 and exp(0) = 1, the unset one-argument
    // function gives 3 * 2 = 6, and the unset g averages 3 and 1 to 2. A known name called with
    // another number of arguments is a parameter as well: min(x) acts as the identity, and exp(1,
    // 3) averages to 2 whatever x is.
    struct SCase
    {
        const char* formula;
        float x;
        float value;
    } cases[] = {
        {"a * x + b", 3.0f, 0.0f},  {"shape(x) * 2", 3.0f, 6.0f}, {"g(x, 1)", 3.0f, 2.0f},
        {"exp(k * x)", 3.0f, 1.0f}, {"min(x)", 3.0f, 3.0f},       {"exp(1, 3)", 0.0f, 2.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.formula);
        std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
            CreateParametrizedFunctionFromFormula(c.formula, "x"));
        ASSERT_NE(nullptr, formula);
        EXPECT_TRUE(SameFloat(c.value, formula->GetFunction()->Evaluate(c.x)));
    }
}

TEST(CreateParametrizedFunctionFromFormula, SortsNamesIntoConstantsFunctionsAndBinaryFunctions)
{
    // A bare name is a constant, a name called with one argument a function and with two a binary
    // function. One name can be of two kinds, as in "f + f(1)", and repeated calls list it once. A
    // dot or a dollar sign is part of a name, and pi is not listed.
    struct SCase
    {
        const char* formula;
        // Only the name given here is the variable; with t as the variable, x is an ordinary
        // constant parameter.
        const char* variable;
        TList constants;
        TList functions;
        TList binaryFunctions;
    } cases[] = {
        {"a * x + b", "x", {"a", "b"}, {}, {}},
        {"exp(k * x)", "x", {"k"}, {}, {}},
        {"exp(1, 2)", "x", {}, {}, {"exp"}},
        {"min(x)", "x", {}, {"min"}, {}},
        {"f + f(1)", "x", {"f"}, {"f"}, {}},
        {"x + t", "t", {"x"}, {}, {}},
        {"f(f(x)) + g(x, h(y))", "x", {"y"}, {"f", "h"}, {"g"}},
        {"2 * pi * x", "x", {}, {}, {}},
        {"gain.value * $x", "x", {"$x", "gain.value"}, {}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.formula);
        std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
            CreateParametrizedFunctionFromFormula(c.formula, c.variable));
        ASSERT_NE(nullptr, formula);
        ExpectParams(*formula, c.constants, c.functions, c.binaryFunctions);
    }
}

TEST(CreateParametrizedFunctionFromFormula, BindsOneCloneToEveryCallOfAName)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(
        CreateParametrizedFunctionFromFormula("f(x) + f(2) + f(f(x))", "x"));
    ASSERT_NE(nullptr, formula);
    {
        // The caller may drop its function right after the call.
        std::unique_ptr<IFunction> square(TFunction<&FL::Square>::GetInstance().Clone());
        EXPECT_TRUE(formula->SetFunctionParam("f", *square));
    }
    // The nested call squares twice: 3 becomes 9 and then 81.
    EXPECT_TRUE(SameFloat(9.0f + 4.0f + 81.0f, formula->GetFunction()->Evaluate(3.0f)));

    // Binding again replaces the first clone everywhere (ASan sees any proxy left on it).
    {
        CCountedFunction plusOne(1.0f);
        // Counts just the local object, as the formula still holds a clone of Square.
        EXPECT_EQ(1, CCountedFunction::Live());
        EXPECT_TRUE(formula->SetFunctionParam("f", plusOne));
        // One clone serves the four calls of f in the formula; a clone per call would make this 5.
        EXPECT_EQ(2, CCountedFunction::Live());
        // Adding 1 gives f(3) = 4, f(2) = 3 and f(f(3)) = 5.
        EXPECT_TRUE(SameFloat(4.0f + 3.0f + 5.0f, formula->GetFunction()->Evaluate(3.0f)));
        EXPECT_TRUE(formula->SetFunctionParam("f", TFunction<&FL::Negate>::GetInstance()));
        // Binding Negate must delete the counted clone, which leaves the local object alone.
        EXPECT_EQ(1, CCountedFunction::Live());
    }
    // Negating twice restores 3, so the sum is -2.
    EXPECT_TRUE(SameFloat(-3.0f - 2.0f + 3.0f, formula->GetFunction()->Evaluate(3.0f)));
    formula.reset();
    EXPECT_EQ(0, CCountedFunction::Live());
}

TEST(CreateParametrizedFunctionFromFormula, SetsNameKindsIndependentlyAndRefusesUnknownNames)
{
    std::unique_ptr<TIParametrizedFunction<IFunction>> formula(CreateParametrizedFunctionFromFormula("f + f(1)", "x"));
    ASSERT_NE(nullptr, formula);
    // The constant f is 0 and the function f is the identity, so this is 0 + 1. Setting the
    // constant to 10 gives 11, and binding Negate then gives 10 - 1 = 9.
    EXPECT_TRUE(SameFloat(1.0f, formula->GetFunction()->Evaluate(0.0f)));
    EXPECT_TRUE(formula->SetConstantParam("f", 10.0f));
    EXPECT_TRUE(SameFloat(11.0f, formula->GetFunction()->Evaluate(0.0f)));
    EXPECT_TRUE(formula->SetFunctionParam("f", TFunction<&FL::Negate>::GetInstance()));
    EXPECT_TRUE(SameFloat(9.0f, formula->GetFunction()->Evaluate(0.0f)));

    // The live counters are static and shared between tests, so the counts of 1 below also require
    // that no earlier instance is left alive.
    CCountedFunction function;
    CCountedBinaryFunction binary;
    EXPECT_FALSE(formula->SetConstantParam("g", 1.0f));
    EXPECT_FALSE(formula->SetConstantParam(nullptr, 1.0f));
    EXPECT_FALSE(formula->SetFunctionParam("g", function));
    EXPECT_FALSE(formula->SetFunctionParam(nullptr, function));
    // The name f exists here as a constant and as a function, but not as a binary function; the
    // lookup goes by kind as well as by name.
    EXPECT_FALSE(formula->SetBinaryFunctionParam("f", binary));
    EXPECT_FALSE(formula->SetBinaryFunctionParam(nullptr, binary));
    // Nothing was cloned for a refused name.
    EXPECT_EQ(1, CCountedFunction::Live());
    EXPECT_EQ(1, CCountedBinaryFunction::Live());
}

TEST(CreateParametrizedFunctionFromFormula, YieldsNothingAndLeavesNothingBehindOnAnyError)
{
    // Covers null and empty text, unfinished input, two names in a row, calls with no or three
    // arguments, and characters that are not accepted. In "a * f(x, g())" and "exp(k * foo())" the
    // error comes after valid parts, so the builder has to give up a partly built object.
    const char* formulas[] = {
        nullptr,         "",           "a +",   "x y",   "f()", "f(1, 2, 3)",
        "a * f(x, g())", "shape(x) ?", "a | b", "k % 2", "'s'", "exp(k * foo())",
    };
    for (const char* formula : formulas)
    {
        SCOPED_TRACE(formula != nullptr ? formula : "(null)");
        std::unique_ptr<TIParametrizedFunction<IFunction>> function(
            CreateParametrizedFunctionFromFormula(formula, "x"));
        EXPECT_EQ(nullptr, function);
    }
}

TEST(CreateParametrizedConstantFromFormula, MakesEveryNameButPiAConstantParameter)
{
    // Both uses of a are one parameter: setting a = 2 and b = 3 gives 2 + 2 * 3 = 8.
    std::unique_ptr<TIParametrizedFunction<IConstant>> sum(CreateParametrizedConstantFromFormula("a + a * b"));
    ASSERT_NE(nullptr, sum);
    ExpectParams(*sum, {"a", "b"}, {}, {});
    EXPECT_TRUE(SameFloat(0.0f, sum->GetFunction()->GetValue()));
    EXPECT_TRUE(sum->SetConstantParam("a", 2.0f));
    EXPECT_TRUE(sum->SetConstantParam("b", 3.0f));
    EXPECT_FALSE(sum->SetConstantParam("c", 3.0f));
    EXPECT_TRUE(SameFloat(8.0f, sum->GetFunction()->GetValue()));

    // A constant has no variable, so x is a parameter like other names.
    std::unique_ptr<TIParametrizedFunction<IConstant>> x(CreateParametrizedConstantFromFormula("x + 1"));
    ASSERT_NE(nullptr, x);
    ExpectParams(*x, {"x"}, {}, {});

    std::unique_ptr<TIParametrizedFunction<IConstant>> area(CreateParametrizedConstantFromFormula("pi * r ^ 2"));
    ASSERT_NE(nullptr, area);
    ExpectParams(*area, {"r"}, {}, {});
    EXPECT_TRUE(area->SetConstantParam("r", 2.0f));
    // The power binds tighter than the product, so only r is squared. SameFloat compares bits, so
    // pi has to be exactly this float.
    EXPECT_TRUE(SameFloat(3.14159274f * 4.0f, area->GetFunction()->GetValue()));

    // A formula that is one name: the placeholder is the whole object.
    std::unique_ptr<TIParametrizedFunction<IConstant>> name(CreateParametrizedConstantFromFormula("level"));
    ASSERT_NE(nullptr, name);
    EXPECT_TRUE(name->SetConstantParam("level", 0.5f));
    EXPECT_TRUE(SameFloat(0.5f, name->GetFunction()->GetValue()));

    EXPECT_EQ(nullptr, CreateParametrizedConstantFromFormula(nullptr));
    EXPECT_EQ(nullptr, CreateParametrizedConstantFromFormula("a b"));
}

TEST(CreateParametrizedConstantFromFormula, GivesIteratorsThatAreDoneWithoutFreeNames)
{
    std::unique_ptr<TIParametrizedFunction<IConstant>> formula(CreateParametrizedConstantFromFormula("1 + max(2, 3)"));
    ASSERT_NE(nullptr, formula);
    // These are created even though there is nothing to list, and the loop takes ownership of
    // each.
    TNames* iterators[] = {formula->CreateConstantParamsIterator(), formula->CreateFunctionParamsIterator(),
                           formula->CreateBinaryFunctionParamsIterator()};
    for (TNames* iterator : iterators)
    {
        std::unique_ptr<TNames> names(iterator);
        names->First();
        EXPECT_TRUE(names->IsDone());
    }
    // The known two-argument max is evaluated, not turned into a parameter: 1 + 3 = 4.
    EXPECT_TRUE(SameFloat(4.0f, formula->GetFunction()->GetValue()));
}

TEST(CreateParametrizedBinaryFunctionFromFormula, MapsBothVariablesAndAveragesUnsetBinaryParameters)
{
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> mix(
        CreateParametrizedBinaryFunctionFromFormula("mix(x, y)", "x", "y"));
    ASSERT_NE(nullptr, mix);
    ExpectParams(*mix, {}, {}, {"mix"});
    EXPECT_TRUE(SameFloat(3.0f, mix->GetFunction()->Evaluate(2.0f, 4.0f)));
    EXPECT_TRUE(mix->SetBinaryFunctionParam("mix", TBinaryFunction<&FL::Difference>::GetInstance()));
    // 2 - 4 = -2; the sign shows that x is passed first and y second.
    EXPECT_TRUE(SameFloat(-2.0f, mix->GetFunction()->Evaluate(2.0f, 4.0f)));

    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(
        CreateParametrizedBinaryFunctionFromFormula("depth * sin(u) + v / 2 + shape(u - v)", "u", "v"));
    ASSERT_NE(nullptr, surface);
    ExpectParams(*surface, {"depth"}, {"shape"}, {});
    EXPECT_TRUE(surface->SetConstantParam("depth", 2.0f));
    // The shape stays unset and so passes u - v = -4 through; with sin(0) = 0 and 4 / 2 = 2 the
    // result is -2.
    EXPECT_TRUE(SameFloat(2.0f * std::sin(0.0f) + 2.0f + -4.0f, surface->GetFunction()->Evaluate(0.0f, 4.0f)));

    // With both names equal the name is the first variable.
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> same(
        CreateParametrizedBinaryFunctionFromFormula("u", "u", "u"));
    ASSERT_NE(nullptr, same);
    EXPECT_TRUE(SameFloat(1.0f, same->GetFunction()->Evaluate(1.0f, 2.0f)));
    ExpectParams(*same, {}, {}, {});

    // The y variable alone, and a name that is neither variable.
    std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> second(
        CreateParametrizedBinaryFunctionFromFormula("y - z", "x", "y"));
    ASSERT_NE(nullptr, second);
    ExpectParams(*second, {"z"}, {}, {});
    // The unset z is 0, so y = 2 comes through; the value 1 would mean that the variables were
    // mixed up.
    EXPECT_TRUE(SameFloat(2.0f, second->GetFunction()->Evaluate(1.0f, 2.0f)));

    EXPECT_EQ(nullptr, CreateParametrizedBinaryFunctionFromFormula("x +", "x", "y"));
}
