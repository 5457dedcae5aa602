/*
 * Checks who deletes what among the ownership helpers, using objects that count themselves through
 * a counter in the test. TOwnership deletes its object only in the owning mode,
 * TOwnershipWithClone adds copying by Clone, TDestroyAdapter hides the object's type behind one
 * base, and THolder builds a member early enough for later bases to use. A counter left too high
 * shows a leak, and one too low a second delete.
 */
#include "core/IDestroy.h"
#include "core/TDestroyAdapter.h"
#include "core/THolder.h"
#include "core/TOwnership.h"
#include "core/TOwnershipWithClone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex;

namespace {

// Counts live objects so that a missing or a double delete shows.
class CTracked
{
public:
    // Keeps a reference, so the counter has to be declared before the objects that use it and
    // outlive them.
    explicit CTracked(int& alive, int value = 0) : alive(alive), value(value) { ++alive; }
    virtual ~CTracked() { --alive; }
    // The clone reports to the same counter and belongs to the caller.
    virtual CTracked* Clone() const { return new CTracked(alive, value); }

    int& alive;
    int value;
};

// Its own counter shows that a delete through a base pointer reached the derived destructor.
class CTrackedChild : public CTracked
{
public:
    CTrackedChild(int& alive, int& childDestructions) : CTracked(alive), childDestructions(childDestructions) {}
    ~CTrackedChild() override { ++childDestructions; }
    int& childDestructions;
};

} // namespace

TEST(TOwnership, DeletesOnlyWhatItOwnsWhenDestroyed)
{
    struct Row
    {
        int mode;
        int aliveAfter;
    };
    // Only mode 1 owns: the count drops to 0 there and stays at 1 for modes 0 and 2.
    for (Row const& row : {Row{0, 1}, Row{1, 0}, Row{2, 1}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode);
        int alive = 0;
        auto* object = new CTracked(alive);
        {
            Core::TOwnership<CTracked> holder(object, row.mode);
            EXPECT_EQ(holder.GetPointer(), object);
            EXPECT_EQ(holder.GetObject(), object);
            EXPECT_EQ(holder.GetObjectMutable(), object);
        }
        EXPECT_EQ(alive, row.aliveAfter);
        // An object the holder left alone is still the test's to delete; the check avoids a second
        // delete if the holder removed it.
        if (alive == 1)
            delete object;
    }
}

TEST(TOwnership, SetDeletesAnOwnedPreviousObjectAndOnlyReplacesABorrowedOne)
{
    int alive = 0;
    // Lives on the stack, so the holder must never delete it. The count goes from 2 to 1 when the
    // owned object is replaced, to 2 with a new one, and to 1 when null replaces that.
    CTracked borrowed(alive);
    Core::TOwnership<CTracked> holder(new CTracked(alive), 1);
    EXPECT_EQ(alive, 2);
    holder.Set(&borrowed, 0);
    EXPECT_EQ(alive, 1) << "the owned object survived Set";
    holder.Set(new CTracked(alive), 1);
    EXPECT_EQ(alive, 2) << "Set deleted a borrowed object";
    holder.Set(nullptr, 1);
    EXPECT_EQ(alive, 1);
}

TEST(TOwnership, ReleaseHandsTheObjectBackAndLeavesAnEmptyBorrowingHolder)
{
    int alive = 0;
    auto* object = new CTracked(alive);
    {
        Core::TOwnership<CTracked> holder(object, 1);
        // Gives up the pointer and the ownership together, so the holder has nothing left to
        // delete.
        EXPECT_EQ(holder.Release(), object);
        EXPECT_EQ(holder.GetPointer(), nullptr);
        EXPECT_FALSE(holder.IsOwned());
        holder.Set(object, 1); // the released object may be held again without being deleted
        EXPECT_EQ(alive, 1);
        // The holder owns the object again after Set. Without this second Release it would delete
        // it at the end of the block, and the delete below would be a second one.
        holder.Release();
    }
    EXPECT_EQ(alive, 1) << "the destroyed holder deleted a released object";
    delete object;
}

TEST(TOwnership, DeletesThroughTheVirtualDestructorAndAsAnIVoid)
{
    int alive = 0, childDestructions = 0;
    // Deleted through IVoid, then through a const base pointer: both steps need a virtual
    // destructor to reach the child.
    Core::IVoid* holder = new Core::TOwnership<CTracked const>(new CTrackedChild(alive, childDestructions), 1);
    delete holder;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(childDestructions, 1);
}

TEST(TOwnershipWithClone, CopyOwnsADistinctCloneWhateverTheSourceMode)
{
    int alive = 0;
    CTracked shared(alive, 7);
    Core::TOwnershipWithClone<CTracked const> borrowing(&shared, 0);
    {
        Core::TOwnershipWithClone<CTracked const> copy(borrowing);
        ASSERT_NE(copy.GetPointer(), nullptr);
        EXPECT_NE(copy.GetPointer(), &shared);
        EXPECT_EQ(copy.GetPointer()->value, 7);
        EXPECT_TRUE(copy.IsOwned());
        // The shared object and its clone; leaving the block deletes only the clone.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1);

    // There is nothing to clone, so the copy holds null, yet it still reports itself as owning.
    Core::TOwnershipWithClone<CTracked const> empty;
    Core::TOwnershipWithClone<CTracked const> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetPointer(), nullptr);
    EXPECT_TRUE(emptyCopy.IsOwned());
}

TEST(TDestroyAdapter, ListOfHandlesDeletesObjectsOfUnrelatedTypes)
{
    int alive = 0, childDestructions = 0;
    auto* text = new std::string("kept by the list");
    // The vector deletes the adapters through their common base, and each adapter deletes its
    // object as the type it was made for.
    std::vector<std::unique_ptr<Core::IDestroy>> handles;
    handles.emplace_back(new CoreUtilities::TDestroyAdapter<CTracked>(new CTrackedChild(alive, childDestructions)));
    handles.emplace_back(new CoreUtilities::TDestroyAdapter<std::string>(text));
    // An adapter around null has to be destroyed without harm.
    handles.emplace_back(new CoreUtilities::TDestroyAdapter<CTracked>(nullptr));
    EXPECT_EQ(alive, 1);
    handles.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(childDestructions, 1);
}

namespace {

class CNeedsHeld
{
public:
    // Reads the source at once, so the pointer must already lead to a finished string.
    explicit CNeedsHeld(std::string const* source) : copied(*source) {}
    std::string copied;
};

// The held text exists before the second base, which reads it while being built.
class CHolderUser : public Core::THolder<std::string, 0>, public CNeedsHeld
{
public:
    // Bases are built in the order of the class's base list, whatever the order written here. With
    // the two bases swapped there, CNeedsHeld would read a string that does not exist yet.
    CHolderUser() : THolder("held first"), CNeedsHeld(&held) {}
    std::string const& Held() const { return held; }
};

} // namespace

TEST(THolder, BuildsTheHeldObjectBeforeTheLaterBases)
{
    CHolderUser user;
    EXPECT_EQ(user.copied, "held first");
    EXPECT_EQ(user.Held(), "held first");
}
