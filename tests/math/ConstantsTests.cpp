/*
 * Checks constant objects in three ways: by the number they return, by what is left after a partly
 * failed read, and by who deletes the functions and constants they hold. Test bodies are built as
 * text from typed entries and handed to DeserializeFrom, whose result is compared together with
 * the value the object gives afterwards. The ownership test relies on live-object counts kept by
 * the counted helper classes, so its steps and scopes must stay in order.
 */
#include "MathTestSupport.h"

#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantComposition.h"
#include "math/CConstantFunction.h"
#include "math/CConstantsCombination.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

#include <limits>
#include <memory>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

const std::string kConstant = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
const std::string kExp = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
const std::string kSquare = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
const std::string kSum = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";

// The cast to int drops any fraction, so 2.5 would be written as 2. Pass whole numbers only.
std::string Constant(const std::string& name, float value)
{
    return TypedEntry(name, kConstant, "<value>" + std::to_string(static_cast<int>(value)) + "</value>");
}

} // namespace

TEST(Constants, ConstantFunctionsReturnTheirNumberForAnyArgumentAndFollowSetValue)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CConstantFunction function(1.5f);
    CConstantBinaryFunction binary(-2.0f);
    for (float x : {0.0f, -7.0f, inf, nan})
    {
        EXPECT_EQ(1.5f, function.Evaluate(x));
        EXPECT_EQ(-2.0f, binary.Evaluate(x, nan));
    }
    // A curve or filter that holds the object sees the new number without being handed a new one.
    const IFunction& held = function;
    // `held` is a reference to the same object, so the change must show through the interface as
    // well as through GetValue.
    function.SetValue(0.25f);
    EXPECT_EQ(0.25f, held.Evaluate(3.0f));
    EXPECT_EQ(0.25f, function.GetValue());
}

TEST(Constants, ConstantFunctionsTakeTheNumberOfTheirOwnClassInPlaceAndRefuseOthers)
{
    CConstantFunction held(1.0f);
    // The source is a temporary that dies at the end of this statement, so the Evaluate below
    // passes only if the number itself was taken over.
    EXPECT_TRUE(held.AssignFrom(CConstantFunction(4.5f)));
    EXPECT_EQ(4.5f, held.Evaluate(0.0f));
    EXPECT_FALSE(held.AssignFrom(TFunction<&FunctionsLibrary::Identity>::GetInstance()))
        << "another class: the caller clones";
    EXPECT_EQ(4.5f, held.Evaluate(0.0f)) << "a refused assignment changes nothing";

    CConstantBinaryFunction binary(1.0f);
    EXPECT_TRUE(binary.AssignFrom(CConstantBinaryFunction(-3.0f)));
    EXPECT_EQ(-3.0f, binary.Evaluate(0.0f, 0.0f));
}

TEST(Constants, FactoryCompositionsAndCombinationsStartFromZeroIdentityAndAverage)
{
    EXPECT_EQ(0.0f, CConstantsCombination().GetValue());
    EXPECT_EQ(0.0f, CConstantComposition().GetValue());
    // The final `true` hands the new objects to the holder, so nothing here deletes them.
    // Square(3) gives 9, and the average of 2 and 4 gives 3.
    EXPECT_EQ(9.0f, CConstantComposition(new TFunction<&FL::Square>, new CConstant(3.0f), true).GetValue());
    EXPECT_EQ(3.0f,
              CConstantsCombination(new CConstant(2.0f), new CConstant(4.0f), new TBinaryFunction<&FL::Average>, true)
                  .GetValue());
}

TEST(Constants, UnreadableMembersFallBackToTheirDefaultsAndTheReadReportsFailure)
{
    // One read into a freshly made object. `result` is what the read must report and `value` what
    // the object must give afterwards, since a failed read still has to leave a usable object.
    struct Case
    {
        const char* name;
        std::function<IConstant*()> make;
        std::string body;
        bool result;
        float value;
    };
    // A bad member does not stop the others from being read. With an unregistered func1 the sum is
    // 0 + 4 = 4, which shows that both func2 and the sum were taken; the default average would
    // give 2. Without combineFunction, 2 and 4 average to 3. A composition lacking its function
    // passes 5 through unchanged, and one lacking its constant gives exp(0) = 1.
    const Case cases[] = {
        {"combination without combineFunction averages its constants", [] { return new CConstantsCombination; },
         Constant("func1", 2) + Constant("func2", 4), false, 3.0f},
        {"combination read whole", [] { return new CConstantsCombination; },
         Constant("func1", 2) + Constant("func2", 4) + TypedEntry("combineFunction", kSum), true, 6.0f},
        {"combination with an unregistered func1 uses a zero constant", [] { return new CConstantsCombination; },
         TypedEntry("func1", "{00000000-0000-0000-0000-000000000000}") + Constant("func2", 4) +
             TypedEntry("combineFunction", kSum),
         false, 4.0f},
        {"composition without function is its constant's value", [] { return new CConstantComposition; },
         Constant("constFunction", 5), false, 5.0f},
        {"composition without constFunction is function(0)", [] { return new CConstantComposition; },
         TypedEntry("function", kExp), false, 1.0f},
        {"composition with a binary function where a function belongs", [] { return new CConstantComposition; },
         TypedEntry("function", kSum) + Constant("constFunction", 5), false, 5.0f},
        {"composition read whole", [] { return new CConstantComposition; },
         TypedEntry("function", kSquare) + Constant("constFunction", 5), true, 25.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IConstant> object(c.make());
        // The read has to come before GetValue, which looks at the state the read left behind.
        EXPECT_EQ(c.result, DeserializeFrom(*object, c.body));
        EXPECT_EQ(c.value, object->GetValue());
    }
}

TEST(Constants, HoldersDeleteOnlyWhatTheyOwnAndCopiesOwnClones)
{
    // A composition that fell back to the shared identity keeps it borrowed through the next
    // read and its destruction.
    {
        // The inner scope makes the composition's destructor run before the shared identity is
        // used again below.
        CConstantComposition composition;
        EXPECT_FALSE(DeserializeFrom(composition, ""));
        // The function is missing again, so the read reports failure, yet the constant 2 is taken
        // and passes through the identity as 2.
        EXPECT_FALSE(DeserializeFrom(composition, Constant("constFunction", 2)));
        EXPECT_EQ(2.0f, composition.GetValue());
    }
    EXPECT_EQ(7.0f, TFunction<&FL::Identity>::GetInstance().Evaluate(7.0f));

    // These locals are declared outside the next block so that they outlive the holders that only
    // borrow them. Each counted class has one live object at this point.
    CCountedFunction borrowedFunction(1.0f);
    CConstant borrowedConstant(2.0f);
    CCountedBinaryFunction borrowedCombine;
    CConstant other(5.0f);
    {
        CConstantComposition composition(&borrowedFunction, &borrowedConstant, false);
        CConstantsCombination combination(&borrowedConstant, &other, &borrowedCombine, false);
        // Cloning a holder that borrows still yields a copy with members of its own. That is why
        // both counts below are 2: the borrowed original plus one clone.
        std::unique_ptr<IConstant> compositionCopy(composition.Clone());
        std::unique_ptr<IConstant> combinationCopy(combination.Clone());
        EXPECT_EQ(2, CCountedFunction::Live());
        EXPECT_EQ(2, CCountedBinaryFunction::Live());
        EXPECT_EQ(3.0f, compositionCopy->GetValue());
        EXPECT_EQ(-3.0f, combinationCopy->GetValue());
    }
    // The copies deleted their clones; the borrowed originals are untouched.
    EXPECT_EQ(1, CCountedFunction::Live());
    EXPECT_EQ(1, CCountedBinaryFunction::Live());

    {
        // This holder owns its members, so the live count is the borrowed combine function plus
        // the new one.
        CConstantsCombination owner(new CConstant(1.0f), new CConstant(1.0f), new CCountedBinaryFunction, true);
        EXPECT_EQ(2, CCountedBinaryFunction::Live());
        // Reading replaces owned members, deleting them first.
        EXPECT_TRUE(
            DeserializeFrom(owner, Constant("func1", 2) + Constant("func2", 4) + TypedEntry("combineFunction", kSum)));
        // The read put a sum in place of the counted function, so only the borrowed one is left.
        EXPECT_EQ(1, CCountedBinaryFunction::Live());
    }
}
