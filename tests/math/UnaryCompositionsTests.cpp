/*
 * Checks function objects that are built out of other functions: n-ary operations, compositions,
 * two-function combinations, a proxy, and a mux that joins two lists. Small helpers create library
 * functions on the heap and hand them to parents made with an ownership flag of true, so deleting
 * the parent frees the tree. The tests then compare values at chosen x, count live
 * CCountedFunction objects to follow ownership, and read the same classes back from stored text.
 * Null slots run through most of it, because each kind of aggregate has to give a defined result
 * with them.
 */
#include "MathTestSupport.h"

#include "math/CConstFunctionValuesMux.h"
#include "math/CConstantFunction.h"
#include "math/CFunctionProxy.h"
#include "math/CFunctionsCombination.h"
#include "math/CFunctionsComposition.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"

#include <functional>
#include <memory>
#include <vector>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

// Type ids as stored entries carry them; the readers create the function to which the id belongs.
const std::string kSquare = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
const std::string kNegate = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
const std::string kIdentity = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";

// Clones the shared instance, because the parent that receives the result deletes it and must not
// delete the singleton.
IFunction* Identity() { return TFunction<&FL::Identity>::GetInstance().Clone(); }
IFunction* Constant(float value) { return new CConstantFunction(value); }

// a * x + b, built from library objects.
IFunction* Linear(float a, float b)
{
    // The product becomes func1 of the outer sum, and both levels own their parts. Linear(2, 0) at
    // 3 gives 2 * 3 = 6, then 6 + 0 = 6.
    IFunction* ax = new CFunctionsCombination(Constant(a), Identity(), new TBinaryFunction<&FL::Product>, true);
    return new CFunctionsCombination(ax, Constant(b), new TBinaryFunction<&FL::Sum>, true);
}

template <class TAggregate>
TAggregate* Aggregate(const std::vector<IFunction*>& entries)
{
    // The slots must exist before they are filled, since SetFunction ignores an index outside the
    // count. The aggregate owns the entries; a nullptr in the list stays a null slot.
    TAggregate* aggregate = new TAggregate(static_cast<int>(entries.size()), true);
    for (std::size_t i = 0; i < entries.size(); ++i)
        aggregate->SetFunction(static_cast<int>(i), entries[i]);
    return aggregate;
}

// A fixed list of functions for the mux.
class CFunctionList : public virtual Orvex::Containers::IConstValueVector<const IFunction&>
{
public:
    // Borrows the functions: the pointers are copied and not deleted here, so the functions must
    // outlive the list.
    explicit CFunctionList(std::vector<const IFunction*> functions) : m_Functions(std::move(functions)) {}
    int GetCount() const override { return static_cast<int>(m_Functions.size()); }
    // There is no check here: the index must be within 0 to GetCount() - 1 and the entry must not
    // be null.
    const IFunction& GetValueAt(int index) const override { return *m_Functions[index]; }

private:
    std::vector<const IFunction*> m_Functions;
};

} // namespace

TEST(UnaryCompositions, EvaluateAsTheWorkedExamplesSay)
{
    struct Case
    {
        const char* name;
        // Returns a new object that the caller must delete; the loop below puts it into a
        // unique_ptr.
        std::function<IFunction*()> make;
        float x;
        float expected;
    };
    using Product = TFunctionsOperation<&FL::Product>;
    using Difference = TFunctionsOperation<&FL::Difference>;
    using Sum = TFunctionsOperation<&FL::Sum>;
    const Case cases[] = {
        {"factory composition is the identity", [] { return new CFunctionsComposition; }, 3.5f, 3.5f},
        {"factory operation is 0", [] { return new Sum; }, 3.5f, 0.0f},
        {"factory proxy is the identity", [] { return new CFunctionProxy; }, 3.5f, 3.5f},
        {"factory combination is Average(x, x)", [] { return new CFunctionsCombination; }, 3.5f, 3.5f},
        {"product of [2x, x + 1] at 3",
         [] {
             // 2 * 3 = 6 and 3 + 1 = 4, so the product is 24.
             return Aggregate<Product>({Linear(2, 0), Linear(1, 1)});
         },
         3.0f, 24.0f},
        {"product whose entry 0 is null starts from 0",
         [] {
             // A null first entry counts as the value 0, and 0 * 4 stays 0. Null entries after the
             // first are skipped instead, as the difference with a null entry shows.
             return Aggregate<Product>({nullptr, Linear(1, 1)});
         },
         3.0f, 0.0f},
        {"difference f - g - h",
         [] {
             // Folds from the left: 10 - 3 = 7, then 7 - 2 = 5.
             return Aggregate<Difference>({Constant(10), Constant(3), Identity()});
         },
         2.0f, 5.0f},
        {"difference skips a null entry",
         [] {
             return Aggregate<Difference>({Constant(10), nullptr, Identity()});
         },
         2.0f, 8.0f},
        {"division by a zero entry",
         [] {
             // The divisor is not guarded, so 1 / 0 follows floating-point rules and gives
             // infinity.
             return Aggregate<TFunctionsOperation<&FL::Division>>({Constant(1), Constant(0)});
         },
         2.0f, std::numeric_limits<float>::infinity()},
        {"composition [null, square, null, negate] at 3",
         [] {
             // Entries apply in index order: 3 becomes 9, then -9. The reverse order would give
             // +9, so the sign proves the order.
             return Aggregate<CFunctionsComposition>(
                 {nullptr, new TFunction<&FL::Square>, nullptr, new TFunction<&FL::Negate>});
         },
         3.0f, -9.0f},
        {"composition of only null entries is the identity",
         [] {
             return Aggregate<CFunctionsComposition>({nullptr, nullptr});
         },
         3.0f, 3.0f},
        {"combination evaluates func1 and func2 at x",
         [] {
             // Square gives 9 and the constant 1, so Difference(func1, func2) is 8; swapped
             // arguments would give -8.
             return new CFunctionsCombination(new TFunction<&FL::Square>, Constant(1),
                                              new TBinaryFunction<&FL::Difference>, true);
         },
         3.0f, 8.0f},
        {"proxy forwards", [] { return new CFunctionProxy(new TFunction<&FL::Square>, true); }, -3.0f, 9.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IFunction> function(c.make());
        EXPECT_TRUE(SameFloat(c.expected, function->Evaluate(c.x)));
    }
}

TEST(UnaryCompositions, SetCountDeletesDroppedOwnedEntriesAndAddsNullOnes)
{
    // Each counted entry made with 1 yields 2 at x = 1, so the value of the sum tells how many
    // entries are filled: four give 8, three give 6.
    TFunctionsOperation<&FL::Sum> sum(4, true);
    for (int i = 0; i < 4; ++i)
        sum.SetFunction(i, new CCountedFunction(1.0f));
    EXPECT_EQ(4, CCountedFunction::Live());
    EXPECT_EQ(8.0f, sum.Evaluate(1.0f));

    // One less keeps the array; growing back within it must not bring the deleted entry back.
    sum.SetCount(3);
    EXPECT_EQ(3, CCountedFunction::Live());
    sum.SetCount(4);
    EXPECT_EQ(6.0f, sum.Evaluate(1.0f));

    sum.SetCount(2);
    EXPECT_EQ(2, sum.GetCount());
    EXPECT_EQ(2, CCountedFunction::Live());
    // Slots 2 to 4 are new and null, and the sum skips them: 2 + 2 = 4.
    sum.SetCount(5);
    EXPECT_EQ(5, sum.GetCount());
    EXPECT_EQ(4.0f, sum.Evaluate(1.0f));

    // Out of range: nothing happens and the caller keeps the function.
    CCountedFunction kept;
    // Index 5 is one past the last slot. The function lives on the stack, so an owning sum that
    // stored it would later delete an object it must not.
    sum.SetFunction(5, &kept);
    sum.SetFunction(-1, &kept);
    EXPECT_EQ(4.0f, sum.Evaluate(1.0f));

    // A borrowing aggregate deletes nothing.
    {
        CFunctionsComposition borrowing(1, false);
        borrowing.SetFunction(0, &kept);
        borrowing.SetCount(0);
    }
    // Two entries are still owned by the sum, and the third is the one on the stack.
    EXPECT_EQ(3, CCountedFunction::Live());
}

TEST(UnaryCompositions, CloneAggregateCopiesTheConcreteClassWithOwnedClones)
{
    CCountedFunction f(1.0f);
    CCountedFunction g(2.0f);
    // Borrows, because the functions are locals of the test. Slot 1 is left null to see that
    // cloning copes with a gap.
    TFunctionsOperation<&FL::Sum> sum(3, false);
    sum.SetFunction(0, &f);
    sum.SetFunction(2, &g);
    {
        // The static type is only the base aggregate, so the type id and the dynamic_cast have to
        // show that the concrete class was kept.
        std::unique_ptr<TNFunctionsAggregate<IFunction>> copy(sum.CloneAggregate());
        EXPECT_STREQ(sum.GetTypeID(), copy->GetTypeID());
        EXPECT_NE(nullptr, dynamic_cast<TFunctionsOperation<&FL::Sum>*>(copy.get()));
        EXPECT_EQ(3, copy->GetCount());
        EXPECT_TRUE(copy->IsOwned());
        // Two originals and two clones; the null slot adds none. At x = 2 the copy gives 3 + 4 =
        // 7.
        EXPECT_EQ(4, CCountedFunction::Live());
        EXPECT_EQ(7.0f, copy->Evaluate(2.0f));
    }
    // The copy took its own clones with it and left the borrowed originals usable.
    EXPECT_EQ(2, CCountedFunction::Live());
    EXPECT_EQ(7.0f, sum.Evaluate(2.0f));
}

TEST(UnaryCompositions, StoredListsReadBackWithNullSlotsAndUnreadableListsLeaveTheAggregateEmpty)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool result;
        int count;
        // An emptied composition is the identity, so the failing cases expect 3 back.
        float valueAt3;
    };
    // Announces three items; each case that uses it adds its own items and the closing tag, so one
    // with too few items disagrees with the count.
    const std::string list = "<functions><itemCount>3</itemCount>";
    const Case cases[] = {
        {"a null middle item is a null slot",
         list + TypedEntry("item0", kSquare) + NullEntry("item1") + TypedEntry("item2", kNegate) + "</functions>", true,
         3, -9.0f},
        {"an unreadable item empties the aggregate",
         list + TypedEntry("item0", kSquare) + TypedEntry("item1", "{00000000-0000-0000-0000-000000000000}") +
             TypedEntry("item2", kNegate) + "</functions>",
         false, 0, 3.0f},
        {"a missing item empties the aggregate", list + TypedEntry("item0", kSquare) + "</functions>", false, 0, 3.0f},
        {"a negative count", "<functions><itemCount>-1</itemCount></functions>", false, 0, 3.0f},
        {"no list at all", "", false, 0, 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with an entry that would turn 3 into 103, so an old entry surviving a failed read
        // would show in the value as well as in the live count.
        CFunctionsComposition composition(1, true);
        composition.SetFunction(0, new CCountedFunction(100.0f));
        EXPECT_EQ(c.result, DeserializeFrom(composition, c.body));
        EXPECT_EQ(0, CCountedFunction::Live()) << "the old entry is deleted";
        EXPECT_EQ(c.count, composition.GetCount());
        // Ownership must stay on, since the functions just read have nobody else to delete them.
        EXPECT_TRUE(composition.IsOwned());
        EXPECT_EQ(c.valueAt3, composition.Evaluate(3.0f));
    }
}

TEST(UnaryCompositions, ProxyAndCombinationFallBackToIdentityAndAverageOnUnreadableMembers)
{
    CFunctionProxy proxy(new CCountedFunction(1.0f), true);
    // A failed read still replaces the old function, here by the identity, and the proxy can be
    // read again afterwards.
    EXPECT_FALSE(DeserializeFrom(proxy, ""));
    EXPECT_EQ(0, CCountedFunction::Live());
    EXPECT_EQ(4.0f, proxy.Evaluate(4.0f));
    EXPECT_TRUE(DeserializeFrom(proxy, TypedEntry("value", kSquare)));
    EXPECT_EQ(16.0f, proxy.Evaluate(4.0f));

    CFunctionsCombination combination;
    // func1 is read, func2 falls back to an identity clone, combineFunction to an Average clone.
    EXPECT_FALSE(DeserializeFrom(combination, TypedEntry("func1", kSquare)));
    // Square gives 16 and the identity 4; their average is 10.
    EXPECT_EQ((16.0f + 4.0f) * 0.5f, combination.Evaluate(4.0f));
    EXPECT_TRUE(
        DeserializeFrom(combination, TypedEntry("func1", kIdentity) + TypedEntry("func2", kSquare) +
                                         TypedEntry("combineFunction", "{B32E9916-D75D-4a9f-B240-C07B49A87E16}")));
    // func1 minus func2 is 4 - 16 = -12, which also fixes the order of the two arguments.
    EXPECT_EQ(4.0f - 16.0f, combination.Evaluate(4.0f));
}

TEST(UnaryCompositions, MuxPresentsTheSecondVectorAfterTheFirst)
{
    // Declared before the lists and the mux, which hold only pointers to them.
    TFunction<&FL::Square> square;
    TFunction<&FL::Negate> negate;
    TFunction<&FL::Abs> abs;
    CFunctionList first({&square, &negate});
    CFunctionList second({&abs});
    CFunctionList empty({});
    CConstFunctionValuesMux mux(&first, &second);
    EXPECT_EQ(3, mux.GetCount());
    EXPECT_EQ(&square, &mux.GetValueAt(0));
    // Index 2 is past the two entries of the first list, so it becomes index 2 - 2 = 0 of the
    // second. Comparing addresses shows that the function itself is returned, not a clone.
    EXPECT_EQ(&abs, &mux.GetValueAt(2));
    // Returns the mux itself. With an empty first list, index 0 already falls into the second one.
    EXPECT_EQ(&mux, &mux.SetVectors(&empty, &first));
    EXPECT_EQ(2, mux.GetCount());
    EXPECT_EQ(&square, &mux.GetValueAt(0));
}
