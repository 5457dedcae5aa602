/*
 * Pins down how a vector's capacity, contents and ownership behave when it is resized, copied or
 * destroyed. The growth strategy in the type decides the new capacity, and the copier decides how
 * old elements reach a new buffer; the TNC variant has no copier and loses them. Tests use
 * GetData() to plant values, call Resize, and then compare count, capacity and data. A pointer
 * from GetData() stays good only until a resize changes the capacity.
 */
#include "core/TDynamicVector.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::Core;

namespace {

typedef TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> CExpVector;
typedef TDynamicVector<int, CStepGrowthStrategy, TEqualOperatorCopier<int>> CStepVector;
typedef TNCDynamicVector<float, CStepGrowthStrategy> CNCFloatVector;

// An element whose default value shows whether it was constructed anew.
struct CTracked
{
    // The tests store values from 0 up, so reading -1 proves that an element was default
    // constructed and not copied.
    int value = -1;
};
typedef TDynamicVector<CTracked, CStepGrowthStrategy, TEqualOperatorCopier<CTracked>> CTrackedVector;

// Brings a vector to the given capacity (with count == capacity) through its own growth rule.
template <class TVector>
void GrowTo(TVector& v, int capacity)
{
    // Only capacities the growth rule itself lands on can be reached: from an empty exponential
    // vector 32 gives 32, but 3 would be rounded up and fail the assertion. That assertion leaves
    // this helper only, so the calling test would run on.
    v.Resize(capacity, true);
    ASSERT_EQ(capacity, v.GetCapacity());
}

} // namespace

TEST(TDynamicVector, CapacityFollowsTheGrowthRuleOfItsPolicy)
{
    struct Row
    {
        bool exponential;
        int before;
        int count;
        bool allowShrink;
        int after;
    };
    // Exponential capacities round up to a multiple of four, so 50 gives 52, and may go beyond the
    // need: 13 at capacity 12 gives 20, not 16. Shrinking waits until enough is unused: from 32,
    // count 21 keeps 32 while count 20 drops to 20. The step rows grow to exactly the count, and
    // with shrinking allowed 9 of 10 keeps the buffer while 3 of 10 reallocates.
    const Row rows[] = {
        {true, 0, 1, false, 4},    {true, 4, 5, false, 8},   {true, 8, 9, false, 12},  {true, 12, 13, false, 20},
        {true, 20, 50, false, 52}, {true, 32, 21, true, 32}, {true, 32, 20, true, 20}, {true, 32, 20, false, 32},
        {true, 12, 0, true, 0},    {true, 4, 0, false, 4},   {false, 0, 1, false, 1},  {false, 5, 6, false, 6},
        {false, 5, 9, false, 9},   {false, 10, 9, true, 10}, {false, 10, 3, true, 3},  {false, 10, 3, false, 10},
        {false, 5, 0, true, 0},    {false, 1, 0, true, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << (row.exponential ? "exp" : "step") << " capacity " << row.before
                                        << " to count " << row.count << (row.allowShrink ? " shrinking" : ""));
        if (row.exponential)
        {
            CExpVector v;
            // Capacity 0 is the default-constructed state, so those rows test the first
            // allocation.
            if (row.before > 0)
                GrowTo(v, row.before);
            v.Resize(row.count, row.allowShrink);
            EXPECT_EQ(row.count, v.GetCount());
            EXPECT_EQ(row.after, v.GetCapacity());
            EXPECT_EQ(row.after == 0, v.GetData() == nullptr);
        }
        else
        {
            // The sized constructor sets the step vector's capacity to exactly the given count, so
            // no growth step is needed to reach the starting state.
            CStepVector v(row.before);
            v.Resize(row.count, row.allowShrink);
            EXPECT_EQ(row.count, v.GetCount());
            EXPECT_EQ(row.after, v.GetCapacity());
            EXPECT_EQ(row.after == 0, v.GetData() == nullptr);
        }
    }
}

TEST(TDynamicVector, ResizedToZeroWithShrinkHasNoDataExceptAtCapacityOne)
{
    CExpVector exp;
    exp.Resize(1, false);
    exp.Resize(0, true);
    EXPECT_EQ(nullptr, exp.GetData());
    EXPECT_EQ(0, exp.GetCapacity());

    CStepVector step(4);
    step.Resize(0, true);
    EXPECT_EQ(nullptr, step.GetData());

    // One unused element is too little slack for the step rule to shrink, so the buffer stays
    // although the count is 0. An empty vector therefore does not imply null data.
    CStepVector one(1);
    one.Resize(0, true);
    EXPECT_NE(nullptr, one.GetData());
    EXPECT_EQ(1, one.GetCapacity());
}

TEST(TDynamicVector, ExpVectorOfCapacityThreeGrowsWhenResizedToOne)
{
    // An adopted text buffer has capacity strlen + 1, not a multiple of 4.
    CExpVector v(3);
    v.GetData()[0] = 'q';
    // Count 1 would fit into capacity 3, yet the result is 4 even with shrinking off. The buffer
    // is replaced, so 'q' has to be copied across.
    v.Resize(1, false);
    EXPECT_EQ(4, v.GetCapacity());
    EXPECT_EQ('q', v.GetData()[0]);
}

TEST(TDynamicVector, ReallocationKeepsTheOldElementsAndDefaultConstructsTheRest)
{
    CTrackedVector v(3);
    for (int i = 0; i < 3; ++i)
        v.GetData()[i].value = i;
    // Going from 3 to 5 forces a new buffer: slots 0 to 2 receive the old values, and slots 3 and
    // 4 keep the -1 of their construction.
    v.Resize(5, false);
    ASSERT_EQ(5, v.GetCapacity());
    EXPECT_EQ(0, v.GetData()[0].value);
    EXPECT_EQ(1, v.GetData()[1].value);
    EXPECT_EQ(2, v.GetData()[2].value);
    EXPECT_EQ(-1, v.GetData()[3].value);
    EXPECT_EQ(-1, v.GetData()[4].value);
}

TEST(TDynamicVector, ShrinkingReallocationKeepsExactlyTheRemainingElements)
{
    CTrackedVector v(10);
    for (int i = 0; i < 10; ++i)
        v.GetData()[i].value = i;
    // The new buffer has room for 3 of the 10 old elements, so the copy must be bounded by the
    // smaller size or it would write past the end.
    v.Resize(3, true);
    ASSERT_EQ(3, v.GetCapacity());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, v.GetData()[i].value);
}

TEST(TNCDynamicVector, ReallocationDropsTheOldElements)
{
    // Without a copier the step from 3 to 4 leaves four fresh elements, so even the first three
    // read -1 again.
    TNCDynamicVector<CTracked, CStepGrowthStrategy> v(3);
    for (int i = 0; i < 3; ++i)
        v.GetData()[i].value = i;
    v.Resize(4, false);
    ASSERT_EQ(4, v.GetCapacity());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(-1, v.GetData()[i].value);

    CNCFloatVector floats(3);
    floats.Resize(4, false);
    EXPECT_EQ(4, floats.GetCount());
    EXPECT_EQ(4, floats.GetCapacity());
}

TEST(TDynamicVector, ResizeWithinTheCapacityShowsTheOldElementsAgain)
{
    CStepVector v(5);
    for (int i = 0; i < 5; ++i)
        v.GetData()[i] = 10 + i;
    // Keeping the address lets the test prove that neither resize reallocated. Only the count
    // moves from 5 to 2 and back, so the hidden elements 12, 13 and 14 reappear untouched.
    int* data = v.GetData();
    v.Resize(2, false);
    v.Resize(5, false);
    EXPECT_EQ(data, v.GetData());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(10 + i, v.GetData()[i]);
}

TEST(TDynamicVector, CopiesAreDeepAndSizedToTheSourceCount)
{
    CStepVector source(10);
    for (int i = 0; i < 10; ++i)
        source.GetData()[i] = i * i;
    source.Resize(9, false); // capacity stays 10

    // The copy is sized by the source's count of 9, not its capacity of 10, so spare room is not
    // inherited.
    CStepVector copy(source);
    EXPECT_EQ(9, copy.GetCount());
    EXPECT_EQ(9, copy.GetCapacity());
    EXPECT_NE(source.GetData(), copy.GetData());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i * i, copy.GetData()[i]);

    // The target starts with room for 2, so the assignment has to replace its buffer to hold 9
    // elements.
    CStepVector assigned(2);
    assigned = source;
    EXPECT_EQ(9, assigned.GetCount());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i * i, assigned.GetData()[i]);

    const float values[] = {1.5f, 2.5f};
    TDynamicVector<float, CStepGrowthStrategy, TMemoryCopier<float>> fromArray(2, values);
    EXPECT_EQ(2.5f, fromArray.GetData()[1]);

    CStepVector empty;
    // Assigning an empty vector leaves null data, not an old buffer with count 0.
    assigned = empty;
    EXPECT_EQ(0, assigned.GetCount());
    EXPECT_EQ(nullptr, assigned.GetData());
}

TEST(TDynamicVector, DestroyingAVectorOfPointersLeavesTheObjectsAlive)
{
    auto object = std::make_shared<int>(7);
    std::weak_ptr<int> watch = object;
    {
        // The elements are raw pointers to a shared_ptr on the stack. A vector that deleted what
        // its elements point to would destroy that shared_ptr, and the weak_ptr would expire.
        TDynamicVector<std::shared_ptr<int>*, CStepGrowthStrategy, TEqualOperatorCopier<std::shared_ptr<int>*>> v(1);
        v.GetData()[0] = &object;
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(7, *object);
}

TEST(TDynamicVector, ResizeThroughTheBaseUsesTheCopyingOverride)
{
    CStepVector v(2);
    v.GetData()[0] = 4;
    v.GetData()[1] = 5;
    // The base type's own resize drops elements. Keeping 4 and 5 when capacity goes from 2 to 6
    // therefore requires Resize to dispatch virtually to the copying class.
    TNCDynamicVector<int, CStepGrowthStrategy>& base = v;
    base.Resize(6, false);
    EXPECT_EQ(4, v.GetData()[0]);
    EXPECT_EQ(5, v.GetData()[1]);
}
