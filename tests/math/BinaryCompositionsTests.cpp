/*
 * Checks the function objects that build a two-argument function out of others: compositions,
 * combinations and proxies. One test evaluates a table of cases; the others follow ownership by
 * comparing the number of live counted functions before and after a replacement, a clone or a
 * destruction. The last test reads members back from text and checks both the refusal and the
 * function that takes the unreadable member's place. Live() is a count per class, so the exact
 * numbers hold only while no other counted function is left alive.
 */
#include "MathTestSupport.h"

#include "math/CBinaryFunctionComposition.h"
#include "math/CBinaryFunctionProxy.h"
#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CFunctionProxy.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

#include <functional>
#include <memory>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

// These ids go into the entries that the deserialization test feeds to the objects; no other test
// depends on them.
const std::string kX = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
const std::string kY = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";
const std::string kSquare = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";

} // namespace

TEST(BinaryCompositions, EvaluateAsTheWorkedExamplesSay)
{
    struct Case
    {
        const char* name;
        // Returns a new object that the loop below takes over, so each case must allocate its own.
        std::function<IBinaryFunction*()> make;
        float x, y, expected;
    };
    // The trailing true hands the inner functions over to the object. The first case sums 2 and 3
    // to 5, then squares it to 25.
    const Case cases[] = {
        {"square of the sum",
         [] { return new CBinaryFunctionComposition(new TFunction<&FL::Square>, new TBinaryFunction<&FL::Sum>, true); },
         2.0f, 3.0f, 25.0f},
        {"x - y by combination",
         [] {
             // The third function receives the results of the first two in that order: 7 - 2 = 5.
             return new CBinaryFunctionsCombination(new TBinaryFunction<&FL::X>, new TBinaryFunction<&FL::Y>,
                                                    new TBinaryFunction<&FL::Difference>, true);
         },
         7.0f, 2.0f, 5.0f},
        {"y - x by combination",
         [] {
             // Swapping the first two functions flips the sign, 2 - 7 = -5, which a symmetric
             // combiner such as Sum could not show.
             return new CBinaryFunctionsCombination(new TBinaryFunction<&FL::Y>, new TBinaryFunction<&FL::X>,
                                                    new TBinaryFunction<&FL::Difference>, true);
         },
         7.0f, 2.0f, -5.0f},
        {"proxy of nothing is Average", [] { return new CBinaryFunctionProxy(nullptr, true); }, 2.0f, 4.0f, 3.0f},
        {"proxy forwards x and y in order",
         [] { return new CBinaryFunctionProxy(new TBinaryFunction<&FL::Power>, true); }, 2.0f, 3.0f, 8.0f},
        {"factory composition is identity over Average", [] { return new CBinaryFunctionComposition; }, 2.0f, 4.0f,
         3.0f},
        {"factory combination is Average of Averages", [] { return new CBinaryFunctionsCombination; }, 2.0f, 4.0f,
         3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBinaryFunction> function(c.make());
        EXPECT_TRUE(SameFloat(c.expected, function->Evaluate(c.x, c.y)));
    }
}

TEST(BinaryCompositions, ProxiesDeleteTheirFunctionOnlyWhenTheyOwnIt)
{
    // Declared outside the inner blocks so that it outlives the proxy borrowing it; it accounts
    // for one live function throughout.
    CCountedBinaryFunction borrowed;
    {
        CBinaryFunctionProxy proxy(&borrowed, false);
        // The counted function returns x - y, here 3 - 2 = 1.
        EXPECT_EQ(1.0f, proxy.Evaluate(3.0f, 2.0f));
        // Binding a parameter replaces the held function; the borrowed one survives.
        proxy.Set(new CCountedBinaryFunction, true);
        // The borrowed function and the one the proxy now owns.
        EXPECT_EQ(2, CCountedBinaryFunction::Live());
        proxy.Set(new TBinaryFunction<&FL::Max>, true);
        // Set deleted the owned function as Max replaced it, leaving only the borrowed one.
        EXPECT_EQ(1, CCountedBinaryFunction::Live());
        EXPECT_EQ(3.0f, proxy.Evaluate(3.0f, 2.0f));
    }
    {
        CBinaryFunctionProxy owner(new CCountedBinaryFunction, true);
        EXPECT_EQ(2, CCountedBinaryFunction::Live());
    }
    EXPECT_EQ(1, CCountedBinaryFunction::Live());

    // The same rule for the one-argument proxy: replacing the borrowed function leaves it alive,
    // and the owned one goes with the proxy.
    CCountedFunction outer;
    {
        CFunctionProxy proxy(&outer, false);
        proxy.Set(new CCountedFunction(1.0f), true);
        EXPECT_EQ(2, CCountedFunction::Live());
    }
    EXPECT_EQ(1, CCountedFunction::Live());
}

TEST(BinaryCompositions, FactoryObjectsBorrowSharedInstancesAndTheirClonesOwnCopies)
{
    CBinaryFunctionsCombination combination;
    CBinaryFunctionComposition composition;
    {
        std::unique_ptr<IBinaryFunction> combinationCopy(combination.Clone());
        std::unique_ptr<IBinaryFunction> compositionCopy(composition.Clone());
        EXPECT_EQ(3.0f, combinationCopy->Evaluate(2.0f, 4.0f));
        EXPECT_EQ(3.0f, compositionCopy->Evaluate(2.0f, 4.0f));
    }
    // Deleting the clones and, at the end of the test, the factory objects leaves the shared
    // instances alive (AddressSanitizer reports a delete of a static object).
    EXPECT_EQ(3.0f, TBinaryFunction<&FL::Average>::GetInstance().Evaluate(2.0f, 4.0f));

    CCountedBinaryFunction f1;
    CCountedBinaryFunction f2;
    CCountedBinaryFunction c;
    // Passing false leaves the three locals with the test; they are declared first and so are
    // destroyed after the combination.
    CBinaryFunctionsCombination borrowing(&f1, &f2, &c, false);
    {
        std::unique_ptr<IBinaryFunction> copy(borrowing.Clone());
        // Cloning copies the members even when they are borrowed: three originals and three
        // copies.
        EXPECT_EQ(6, CCountedBinaryFunction::Live());
        EXPECT_EQ((7.0f - 2.0f) - (7.0f - 2.0f), copy->Evaluate(7.0f, 2.0f));
    }
    // The clone deleted its own three copies and left the originals alone.
    EXPECT_EQ(3, CCountedBinaryFunction::Live());
}

TEST(BinaryCompositions, UnreadableMembersFallBackToIdentityAndAverage)
{
    CBinaryFunctionComposition composition(new TFunction<&FL::Square>, new CCountedBinaryFunction, true);
    // A failed read still replaces both members, so the owned counted function is gone, and
    // identity over Average gives (2 + 4) / 2 = 3.
    EXPECT_FALSE(DeserializeFrom(composition, ""));
    EXPECT_EQ(0, CCountedBinaryFunction::Live());
    EXPECT_EQ(3.0f, composition.Evaluate(2.0f, 4.0f));
    // The outer function is read although the call reports failure for the missing inner one:
    // Average gives 3, squared 9.
    EXPECT_FALSE(DeserializeFrom(composition, TypedEntry("function", kSquare)));
    EXPECT_EQ(9.0f, composition.Evaluate(2.0f, 4.0f));

    CBinaryFunctionsCombination combination;
    EXPECT_FALSE(DeserializeFrom(combination, TypedEntry("func1", kX) + TypedEntry("func2", kY)));
    EXPECT_EQ(3.0f, combination.Evaluate(2.0f, 4.0f));
    // Members read back are owned, and re-reading deletes them; a clone lives on its own.
    std::unique_ptr<IBinaryFunction> copy(combination.Clone());
    EXPECT_FALSE(DeserializeFrom(combination, ""));
    EXPECT_EQ(3.0f, copy->Evaluate(2.0f, 4.0f));

    CBinaryFunctionProxy proxy(new TBinaryFunction<&FL::Max>, true);
    // The id that served above as a one-argument function is refused here, and the proxy falls
    // back to Average, 3, rather than keeping Max, which would give 4.
    EXPECT_FALSE(DeserializeFrom(proxy, TypedEntry("value", kSquare)));
    EXPECT_EQ(3.0f, proxy.Evaluate(2.0f, 4.0f));
}
