/*
 * Checks snapshots of named values that share a stored entry with an earlier snapshot, the basis,
 * when name, type and value are equal. A test fills a CState, and Snapshot writes it through the
 * stream interface into a new object tied to a basis or to none. The tests then compare entry
 * addresses and reference counts to see what was shared, and ask IsUnchanged whether the snapshot
 * as a whole equals the basis. The basis is passed as a raw pointer, so it has to stay alive while
 * values are written against it.
 */
#include "serialization/CIncrementalMemDataObject.h"
#include "serialization/ISerialize.h"
#include "serialization/IWriteDataStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Orvex::Serialization;
using Orvex::Serialization::Testing::CFailingWriter;
using Orvex::Serialization::Testing::CIntReader;

namespace {

// The entry type through which sharing shows: two snapshots that share a value return the same
// address from GetEntry.
typedef CIncrementalMemDataObject::CSharedEntry CEntry;

// A state of named ints, with optional nested states.
class CState : public virtual ISerialize
{
public:
    // Each write stands left of `&& ok`, so it still runs after an earlier one failed. One failure
    // makes the result false without cutting the state short.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = true;
        for (const auto& value : values)
            ok = stream.WriteInt(value.first.c_str(), value.second) && ok;
        for (const auto& child : children)
            ok = stream.WriteObject(child.first.c_str(), child.second) && ok;
        return ok;
    }

    std::map<std::string, int> values;
    std::map<std::string, CState> children;
};

// The caller owns the returned snapshot, while the basis remains with whoever passed it in. A null
// basis gives a snapshot that has nothing to share with.
std::unique_ptr<CIncrementalMemDataObject> Snapshot(const CState& state, CIncrementalMemDataObject* basis)
{
    std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(basis));
    state.Serialize(*snapshot);
    return snapshot;
}

} // namespace

TEST(CIncrementalMemDataObject, SharesValuesThatEqualTheBasisAndReportsWhetherAnythingChanged)
{
    CState state;
    state.values = {{"a", 1}, {"b", 2}};
    const auto basis = Snapshot(state, nullptr);
    EXPECT_FALSE(basis->IsUnchanged()); // no basis: always a change

    const auto same = Snapshot(state, basis.get());
    EXPECT_TRUE(same->IsUnchanged());
    // This compares addresses, not values: both snapshots must hold the very same entry.
    EXPECT_EQ(basis->GetEntry("a"), same->GetEntry("a"));
    EXPECT_EQ(basis->GetEntry("b"), same->GetEntry("b"));
    // One reference from the basis and one from `same`.
    EXPECT_EQ(2, same->GetEntry("a")->GetReferences());

    // Only b differs from the basis now, so a is still shared while b needs an entry of its own.
    state.values["b"] = 3;
    const auto changed = Snapshot(state, basis.get());
    EXPECT_FALSE(changed->IsUnchanged());
    EXPECT_EQ(basis->GetEntry("a"), changed->GetEntry("a"));
    EXPECT_NE(basis->GetEntry("b"), changed->GetEntry("b"));
    // By now basis, same and changed hold the entry of a, which makes 3. The new entry of b
    // belongs to changed alone.
    EXPECT_EQ(3, basis->GetEntry("a")->GetReferences());
    EXPECT_EQ(1, changed->GetEntry("b")->GetReferences());
    int b = 0;
    EXPECT_TRUE(changed->ReadInt("b", b));
    EXPECT_EQ(3, b);
}

TEST(CIncrementalMemDataObject, AStateThatOnlyLostAValueCountsAsChanged)
{
    CState state;
    state.values = {{"a", 1}, {"b", 2}};
    const auto basis = Snapshot(state, nullptr);
    // What is left equals the basis, so no written value can reveal the change. It shows only in
    // the name that is missing.
    state.values.erase("b");
    const auto snapshot = Snapshot(state, basis.get());
    EXPECT_FALSE(snapshot->IsUnchanged());
    EXPECT_EQ(basis->GetEntry("a"), snapshot->GetEntry("a"));
    EXPECT_FALSE(snapshot->HasValue("b"));

    // A removed value counts too.
    state.values["b"] = 2;
    const auto same = Snapshot(state, basis.get());
    ASSERT_TRUE(same->IsUnchanged());
    same->RemoveValue("b");
    EXPECT_FALSE(same->IsUnchanged());
}

TEST(CIncrementalMemDataObject, ANestedObjectEqualToTheBasisIsSharedAsAWhole)
{
    CState state;
    state.values = {{"a", 1}};
    // The nested state is stored under one name of the outer one, so it is compared and shared as
    // a single entry.
    state.children["n"].values = {{"x", 1}, {"y", 2}};
    const auto basis = Snapshot(state, nullptr);

    const auto same = Snapshot(state, basis.get());
    EXPECT_TRUE(same->IsUnchanged());
    EXPECT_EQ(basis->GetEntry("n"), same->GetEntry("n"));

    state.children["n"].values["y"] = 5;
    const auto changed = Snapshot(state, basis.get());
    EXPECT_FALSE(changed->IsUnchanged());
    EXPECT_NE(basis->GetEntry("n"), changed->GetEntry("n"));
    // Reads the nested int back to show that the new entry carries the new value and not that of
    // the basis.
    CIntReader y("y");
    EXPECT_TRUE(changed->ReadObject("n", y));
    EXPECT_EQ(5, y.m_value);

    // A nested object that lost a value is a change of the nested object.
    state.children["n"].values = {{"x", 1}};
    const auto lost = Snapshot(state, basis.get());
    EXPECT_FALSE(lost->IsUnchanged());
    EXPECT_NE(basis->GetEntry("n"), lost->GetEntry("n"));
}

TEST(CIncrementalMemDataObject, ValuesStayReadableAfterTheBasisIsDestroyed)
{
    CState state;
    state.values = {{"a", 1}, {"b", 2}};
    state.children["n"].values = {{"x", 7}};
    auto basis = Snapshot(state, nullptr);
    // Makes a snapshot of both sorts: b gets its own entry, while a and n are shared with the
    // basis and must outlive it.
    state.values["b"] = 3;
    const auto snapshot = Snapshot(state, basis.get());
    basis.reset();
    // Cuts the tie to the destroyed basis before the snapshot is used again.
    snapshot->SetBasis(nullptr);

    int a = 0;
    int b = 0;
    EXPECT_TRUE(snapshot->ReadInt("a", a));
    EXPECT_TRUE(snapshot->ReadInt("b", b));
    EXPECT_EQ(1, a);
    EXPECT_EQ(3, b);
    // Destroying the basis gave up its reference, so the count went from 2 to 1 and the entry
    // lives on through the snapshot.
    EXPECT_EQ(1, snapshot->GetEntry("a")->GetReferences());
    CIntReader x("x");
    EXPECT_TRUE(snapshot->ReadObject("n", x));
    EXPECT_EQ(7, x.m_value);
}

TEST(CIncrementalMemDataObject, EverySortOfValueIsComparedWithTheBasisByTypeAndValue)
{
    // Holds one value of each sort under its own name. Each case below rewrites a single one of
    // them.
    CIncrementalMemDataObject basis(nullptr);
    basis.WriteBool("bool", true);
    basis.WriteFloat("float", 0.5f);
    basis.WriteDouble("double", 0.25);
    basis.WriteString("text", "t");
    basis.WriteString("null", nullptr);
    basis.WriteData("data", "\x01\x02", 2);
    basis.WriteInt("int", 4);

    struct Case
    {
        const char* label;
        const char* name;
        bool (*write)(CIncrementalMemDataObject&);
        // Whether the written value must end up as the basis's own entry.
        bool shared;
    };
    // Both type and value must match. 0.5 is exact as a float and as a double, so "same value as
    // double" differs in type alone, and the int 4 does not match the text "4". A null text and an
    // empty one count as different.
    const Case cases[] = {
        {"same bool", "bool", [](CIncrementalMemDataObject& o) { return o.WriteBool("bool", true); }, true},
        {"other bool", "bool", [](CIncrementalMemDataObject& o) { return o.WriteBool("bool", false); }, false},
        {"same float", "float", [](CIncrementalMemDataObject& o) { return o.WriteFloat("float", 0.5f); }, true},
        {"same value as double", "float", [](CIncrementalMemDataObject& o) { return o.WriteDouble("float", 0.5); },
         false},
        {"same double", "double", [](CIncrementalMemDataObject& o) { return o.WriteDouble("double", 0.25); }, true},
        {"same text", "text", [](CIncrementalMemDataObject& o) { return o.WriteString("text", "t"); }, true},
        {"longer text", "text", [](CIncrementalMemDataObject& o) { return o.WriteString("text", "tt"); }, false},
        {"null text", "null", [](CIncrementalMemDataObject& o) { return o.WriteString("null", nullptr); }, true},
        {"empty text for null", "null", [](CIncrementalMemDataObject& o) { return o.WriteString("null", ""); }, false},
        {"same data", "data", [](CIncrementalMemDataObject& o) { return o.WriteData("data", "\x01\x02", 2); }, true},
        {"other data", "data", [](CIncrementalMemDataObject& o) { return o.WriteData("data", "\x01\x03", 2); }, false},
        {"int as text", "int", [](CIncrementalMemDataObject& o) { return o.WriteString("int", "4"); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CIncrementalMemDataObject snapshot(&basis);
        EXPECT_TRUE(c.write(snapshot));
        // Without this check, the cases that expect no sharing would also pass if nothing had been
        // stored, since null differs from the basis's entry too.
        ASSERT_NE(nullptr, snapshot.GetEntry(c.name));
        EXPECT_EQ(c.shared, snapshot.GetEntry(c.name) == basis.GetEntry(c.name));
        // Only the basis's other names are missing: never unchanged.
        EXPECT_FALSE(snapshot.IsUnchanged());
    }
}

TEST(CIncrementalMemDataObject, ANestedObjectWhoseWriteFailedIsNotListed)
{
    CIncrementalMemDataObject basis(nullptr);
    basis.WriteInt("a", 1);
    CIncrementalMemDataObject snapshot(&basis);
    snapshot.WriteInt("a", 1);
    EXPECT_FALSE(snapshot.WriteObject("o", CFailingWriter()));
    EXPECT_FALSE(snapshot.HasValue("o"));
    // The snapshot still holds exactly what the basis holds, a = 1, so here it is the failed write
    // that counts as a change.
    EXPECT_FALSE(snapshot.IsUnchanged());
}

TEST(CIncrementalMemDataObject, ClearAndResetUnchangedRefillASnapshotAgainstTheSameBasis)
{
    CState state;
    state.values = {{"a", 1}};
    const auto basis = Snapshot(state, nullptr);
    state.values["a"] = 2;
    const auto snapshot = Snapshot(state, basis.get());
    ASSERT_FALSE(snapshot->IsUnchanged());

    snapshot->Clear();
    EXPECT_FALSE(snapshot->HasValue("a"));
    EXPECT_FALSE(snapshot->IsUnchanged());
    // A refill goes in this order: clear the values, reset the change state, write again. With a
    // back at 1, the snapshot shares the basis's entry once more.
    snapshot->ResetUnchanged();
    state.values["a"] = 1;
    state.Serialize(*snapshot);
    EXPECT_TRUE(snapshot->IsUnchanged());
    EXPECT_EQ(basis->GetEntry("a"), snapshot->GetEntry("a"));

    // Nothing was written and nothing is missing, yet without a basis the object does not count as
    // unchanged.
    CIncrementalMemDataObject empty(nullptr);
    EXPECT_FALSE(empty.IsUnchanged());
}
