/*
 * Runs an undo history against a small target and judges it from outside, by the target's value,
 * by how often it was read into and by how often two events fired. A test changes the target first
 * and then calls Store, which takes the snapshot; Undo and Redo write snapshots back into the
 * target. The fixture connects its counters before any state is stored, so counts start from an
 * empty history.
 */
#include "core/ICommand.h"
#include "serialization/CIncrementalHistoryManager.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ISerializable.h"
#include "serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::Serialization;

namespace {

// A target whose state is one int, "v", which may be absent.
class CIntTarget : public virtual ISerializable
{
public:
    // An absent value writes nothing and still succeeds, so absence is a state that can be stored.
    bool Serialize(IWriteDataStream& stream) const override { return !present || stream.WriteInt("v", value); }
    bool Deserialize(const IReadDataStream& stream) override
    {
        // Counted before the read, so failed reads count too. An unchanged number proves that the
        // history left the target alone.
        ++reads;
        present = stream.ReadInt("v", value);
        return present;
    }

    int value = 0;
    bool present = true;
    int reads = 0;
};

// Stands in for a listener and counts how often an event calls it.
class CCounter : public virtual Orvex::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

// A history over one int target with counters on both events.
class CIncrementalHistoryManagerTest : public ::testing::Test
{
protected:
    CIncrementalHistoryManagerTest() : history(new CIncrementalHistoryManager(&target))
    {
        history->GetCanUndoChangedEvent().Connect(&canUndo);
        history->GetCanRedoChangedEvent().Connect(&canRedo);
    }

    void StoreValues(std::initializer_list<int> values)
    {
        for (int v : values)
        {
            target.value = v;
            history->Store();
        }
    }

    CIntTarget target;
    CCounter canUndo;
    CCounter canRedo;
    // Declared last, so it is destroyed first, while the target and the counters still exist. Its
    // destructor fires an event into canUndo.
    std::unique_ptr<CIncrementalHistoryManager> history;
};

} // namespace

TEST_F(CIncrementalHistoryManagerTest, UndoAndRedoWalkTheStoredStatesAndNotifyWhenTheirAnswersChange)
{
    // One snapshot is only the current state, with nothing before it to go back to.
    StoreValues({1});
    EXPECT_FALSE(history->CanUndo());
    EXPECT_EQ(0, canUndo.count);
    StoreValues({2, 3});
    EXPECT_TRUE(history->CanUndo());
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(1, canUndo.count); // at the second Store only

    history->Undo();
    EXPECT_EQ(2, target.value);
    EXPECT_EQ(1, canRedo.count);
    history->Undo();
    EXPECT_EQ(1, target.value);
    EXPECT_FALSE(history->CanUndo());
    EXPECT_TRUE(history->CanRedo());
    EXPECT_EQ(2, canUndo.count);
    EXPECT_EQ(1, canRedo.count);

    history->Undo(); // nothing to undo
    // One read for each of the two undos that moved; the third did not touch the target. The two
    // redos below bring the number to 4.
    EXPECT_EQ(2, target.reads);

    history->Redo();
    EXPECT_EQ(2, target.value);
    EXPECT_EQ(3, canUndo.count);
    history->Redo();
    EXPECT_EQ(3, target.value);
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(2, canRedo.count);
    history->Redo();
    EXPECT_EQ(4, target.reads);
}

TEST_F(CIncrementalHistoryManagerTest, AStoreOfAnUnchangedStateKeepsTheRedoStatesAndNotifiesNothing)
{
    StoreValues({1, 2});
    history->Undo();
    const int undoEvents = canUndo.count;
    const int redoEvents = canRedo.count;
    // The comparison is with the current snapshot, 1, and not with the newest, 2. That is why 2
    // can still be redone.
    history->Store(); // target is 1, as the current snapshot
    EXPECT_TRUE(history->CanRedo());
    EXPECT_EQ(undoEvents, canUndo.count);
    EXPECT_EQ(redoEvents, canRedo.count);
    history->Redo();
    EXPECT_EQ(2, target.value);
}

TEST_F(CIncrementalHistoryManagerTest, AStoreAfterAnUndoDropsTheRedoStates)
{
    StoreValues({1, 2, 3});
    history->Undo();
    history->Undo();
    const int redoEvents = canRedo.count;
    // The history stands at 1, so 2 and 3 are dropped and 1, 7 remain. Two lost states still give
    // one event, as the answer of CanRedo changes once.
    StoreValues({7});
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(redoEvents + 1, canRedo.count);
    history->Undo();
    EXPECT_EQ(1, target.value);
    EXPECT_FALSE(history->CanUndo());
}

TEST_F(CIncrementalHistoryManagerTest, AStateThatOnlyLostAValueIsStored)
{
    StoreValues({1});
    target.present = false;
    // The new state writes nothing at all, so the change shows only by "v" being gone from the
    // previous snapshot.
    history->Store();
    EXPECT_TRUE(history->CanUndo());
    history->Undo();
    EXPECT_TRUE(target.present);
    EXPECT_EQ(1, target.value);
    history->Redo();
    // Deserialize returns false for this state, but it has cleared present by then.
    EXPECT_FALSE(target.present);
}

TEST_F(CIncrementalHistoryManagerTest, AMaximumCountRemovesTheOldestStatePerStore)
{
    history->SetMaxCount(2);
    StoreValues({1, 2, 3});
    EXPECT_TRUE(history->CanUndo());
    history->Undo();
    EXPECT_EQ(2, target.value);
    EXPECT_FALSE(history->CanUndo()); // 1 is gone
    history->Redo();
    EXPECT_EQ(3, target.value);

    // The oldest kept snapshot reads on its own after its basis was removed.
    StoreValues({4});
    // Storing 4 pushed out 2, so 3 is now the oldest snapshot.
    history->Undo();
    EXPECT_EQ(3, target.value);
}

TEST_F(CIncrementalHistoryManagerTest, AMaximumBelowTheCountRemovesNothingAtOnceAndHoldsTheCount)
{
    StoreValues({1, 2, 3});
    history->SetMaxCount(1);
    EXPECT_TRUE(history->CanUndo());
    // Each Store adds one snapshot and removes at most one, so 1, 2, 3 becomes 2, 3, 4 despite the
    // maximum of 1.
    StoreValues({4});
    history->Undo();
    history->Undo();
    EXPECT_EQ(2, target.value); // 1 went, three snapshots stay
    EXPECT_FALSE(history->CanUndo());
}

TEST_F(CIncrementalHistoryManagerTest, AMaximumOfZeroKeepsNothingAndNotifiesNothing)
{
    history->SetMaxCount(0);
    StoreValues({1, 2});
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(0, canUndo.count);
    EXPECT_EQ(0, canRedo.count);
    // On an empty history this acts as a Store, which keeps nothing under this maximum either.
    history->Revert();
    EXPECT_FALSE(history->CanUndo());
    EXPECT_EQ(0, target.reads);
}

TEST_F(CIncrementalHistoryManagerTest, RevertRecapturesTheTargetIntoTheCurrentStateWithoutWritingTheTarget)
{
    history->Revert(); // empty: a Store
    // The first snapshot holds the target's initial 0, so 2 is the second one and can be undone.
    StoreValues({2});
    EXPECT_TRUE(history->CanUndo());

    target.value = 5;
    const int undoEvents = canUndo.count;
    // The target's 5 replaces the 2 in the current snapshot, giving 0, 5. The number of states
    // stays the same, so no event fires.
    history->Revert();
    EXPECT_EQ(5, target.value);
    EXPECT_EQ(0, target.reads);
    EXPECT_EQ(undoEvents, canUndo.count);

    history->Undo();
    EXPECT_EQ(0, target.value);
    history->Redo();
    EXPECT_EQ(5, target.value);
    EXPECT_FALSE(history->CanRedo());
}

TEST_F(CIncrementalHistoryManagerTest, ClearAndDestructionDropEverythingAndNotify)
{
    StoreValues({1, 2, 3});
    // Standing at 2 makes both answers true, so Clear has to change and report both.
    history->Undo();
    const int undoEvents = canUndo.count;
    const int redoEvents = canRedo.count;
    history->Clear();
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(undoEvents + 1, canUndo.count);
    EXPECT_EQ(redoEvents + 1, canRedo.count);

    StoreValues({3}); // a first snapshot again: never unchanged
    StoreValues({4});
    // Two states are stored by now, so CanUndo is true and destruction has a change to report.
    const int beforeDestruction = canUndo.count;
    history.reset();
    EXPECT_EQ(beforeDestruction + 1, canUndo.count);
}

TEST(CIncrementalHistoryManager, WithoutATargetDoesNothing)
{
    // Without a target there is nothing to capture, so each call must return quietly and leave the
    // history empty.
    CIncrementalHistoryManager history(nullptr);
    history.Store();
    history.Revert();
    history.Undo();
    history.Redo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}
