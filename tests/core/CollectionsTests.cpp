/*
 * Exercises the vector interfaces through containers that own elements, muxes that join two
 * vectors and adapters that show one vector through a converter. CItem counts its live instances,
 * so the owning collections are also checked for copies left undestroyed, and its default of -7
 * marks elements that were never set. Fill writes through the raw storage while Values reads
 * through the interface, so the two routes check each other. Muxes and adapters hold no elements:
 * the tests change the sources after building them and expect the change to show.
 */
#include "core/CCharString.h"
#include "core/TCollection.h"
#include "core/TConstValueVectorMux.h"
#include "core/TConstVectorAdapter.h"
#include "core/TDynamicCollection.h"
#include "core/TIdentityConverter.h"
#include "core/TPointersValueVector.h"
#include "core/TValueVector.h"
#include "core/TVectorAdapter.h"
#include "core/TVectorMux.h"

#include <gtest/gtest.h>

using namespace Orvex::Containers;
using namespace Orvex::CoreUtilities;
using Orvex::Core::CCharString;
using Orvex::Core::CStepGrowthStrategy;
using Orvex::Core::TNCDynamicVector;

namespace {

// An element interface and its class, standing in for the descriptions of the data model.
class IConstItem
{
public:
    virtual ~IConstItem() = default;
    virtual int GetValue() const = 0;
};

class IItem : public virtual IConstItem
{
public:
    virtual void SetValue(int value) = 0;
};

// Because the bases are virtual, an IItem pointer cannot be stepped across an array of CItem. A
// collection has to index its elements as CItem and convert the one it found.
class CItem : public virtual IItem
{
public:
    // Instances alive now. Each constructor, the copying one included, must add one to balance the
    // destructor, or the totals below go wrong.
    static int s_nLive;
    CItem() { ++s_nLive; }
    explicit CItem(int value) : m_nValue(value) { ++s_nLive; }
    CItem(const CItem& other) : m_nValue(other.m_nValue) { ++s_nLive; }
    // Assignment creates no object, so the live count stays as it is.
    CItem& operator=(const CItem& other)
    {
        m_nValue = other.m_nValue;
        return *this;
    }
    ~CItem() override { --s_nLive; }
    int GetValue() const override { return m_nValue; }
    void SetValue(int value) override { m_nValue = value; }

private:
    int m_nValue = -7; // a default element shows -7
};
int CItem::s_nLive = 0;

typedef TDynamicCollection<CItem, IItem> CItems;

// Fills a dynamic collection as its owners do: size it once, then set each element.
void Fill(CItems& items, std::initializer_list<int> values)
{
    // Sizing comes first because the loop writes through the raw pointer, which cannot grow the
    // storage. Calling Fill again replaces the earlier values.
    items.GetElements().Resize(static_cast<int>(values.size()), true);
    int i = 0;
    for (int value : values)
        items.GetElements().GetData()[i++].SetValue(value);
}

std::vector<int> Values(const IConstVector<IItem>& vector)
{
    std::vector<int> values;
    for (int i = 0; i < vector.GetCount(); ++i)
        values.push_back(vector.GetAt(i).GetValue());
    return values;
}

// A cloneable function stand-in for the pointer value vector.
class IShape
{
public:
    virtual ~IShape() = default;
    virtual IShape* Clone() const = 0;
    virtual int Id() const = 0;
};

class CShape : public IShape
{
public:
    explicit CShape(int id) : m_nId(id) {}
    // Adding 100 lets a test tell a clone from its source: shape 1 clones to 101. The caller owns
    // the new object.
    IShape* Clone() const override { return new CShape(m_nId + 100); }
    int Id() const override { return m_nId; }

private:
    int m_nId;
};

} // namespace

TEST(TDynamicCollection, ReachesItsOwnElementsThroughTheVectorInterface)
{
    {
        CItems items;
        EXPECT_EQ(0, items.GetCount());
        EXPECT_EQ(nullptr, items.GetElements().GetData());
        Fill(items, {1, 2, 3});
        IVector<IItem>& vector = items;
        EXPECT_EQ(3, vector.GetCount());
        // Reading and writing access must reach the same object, not a copy.
        EXPECT_EQ(&vector.GetAt(1), &vector.GetAtMutable(1));
        vector.GetAtMutable(2).SetValue(30);
        EXPECT_EQ((std::vector<int>{1, 2, 30}), Values(vector));

        CItems sized(2);
        EXPECT_EQ((std::vector<int>{-7, -7}), Values(sized));

        // The copy owns its elements, so setting items[0] to 10 afterwards must leave its first
        // value at 1.
        CItems copy(items);
        items.GetAtMutable(0).SetValue(10);
        EXPECT_EQ((std::vector<int>{1, 2, 30}), Values(copy));
        // Three in items, two in sized and three in copy.
        EXPECT_EQ(8, CItem::s_nLive);
    }
    EXPECT_EQ(0, CItem::s_nLive);

    // The non-copying form, as the preset lists use it.
    TDynamicCollection<CItem, IItem, IVector<IItem>, TNCDynamicVector<CItem, CStepGrowthStrategy>> presets;
    presets.GetElements().Resize(2, true);
    EXPECT_EQ((std::vector<int>{-7, -7}), Values(presets));
}

TEST(TCollection, OwnsAFixedNumberOfCopiedOrDefaultElements)
{
    {
        const CItem source[] = {CItem(4), CItem(5)};
        TCollection<CItem, IItem> copies(2, source);
        EXPECT_EQ((std::vector<int>{4, 5}), Values(copies));
        // The cast brings both sides to the interface type, so the addresses compare like with
        // like. Different addresses show that the element was copied.
        EXPECT_NE(static_cast<const IItem*>(&source[0]), &copies.GetAt(0));
        EXPECT_EQ(&copies.GetAt(1), &copies.GetAtMutable(1));

        // With no source to copy from, the elements are default constructed.
        TCollection<CItem, IItem> defaults(3, nullptr);
        EXPECT_EQ((std::vector<int>{-7, -7, -7}), Values(defaults));

        TCollection<CItem, IItem> empty(0, nullptr);
        EXPECT_EQ(0, empty.GetCount());
        // Two in source, two in copies, three in defaults and none in empty.
        EXPECT_EQ(7, CItem::s_nLive);
    }
    EXPECT_EQ(0, CItem::s_nLive);
}

TEST(TVectorMux, ConcatenatesTwoVectorsAndFollowsTheirSizes)
{
    CItems first;
    CItems second;
    Fill(second, {7, 8, 9});
    // The mux refers to both vectors, so they must outlive it. The first is still empty here on
    // purpose.
    TVectorMux<IItem> mux(first, second);
    // An empty first vector maps every index straight to the second.
    EXPECT_EQ((std::vector<int>{7, 8, 9}), Values(mux));

    Fill(first, {1, 2});
    EXPECT_EQ(5, mux.GetCount());
    EXPECT_EQ((std::vector<int>{1, 2, 7, 8, 9}), Values(mux));
    // The first vector holds two elements, so index 3 is element 3 - 2 = 1 of the second.
    mux.GetAtMutable(3).SetValue(80);
    EXPECT_EQ(80, second.GetAt(1).GetValue());
    mux.GetAtMutable(1).SetValue(20);
    EXPECT_EQ(20, first.GetAt(1).GetValue());

    // Swap changes which vector comes first and moves no element, so index 0 now writes to second.
    mux.Swap();
    EXPECT_EQ((std::vector<int>{7, 80, 9, 1, 20}), Values(mux));
    mux.GetAtMutable(0).SetValue(70);
    EXPECT_EQ(70, second.GetAt(0).GetValue());
    EXPECT_EQ(&mux.GetAt(4), &mux.GetAtMutable(4));

    // Nested muxes make longer concatenations.
    CItems third;
    Fill(third, {0});
    TConstVectorMux<IItem> nested(third, mux);
    EXPECT_EQ((std::vector<int>{0, 70, 80, 9, 1, 20}), Values(nested));
    // Only the two parts of the outer mux change places; the order inside mux stays.
    nested.Swap();
    EXPECT_EQ((std::vector<int>{70, 80, 9, 1, 20, 0}), Values(nested));

    // Emptying one source takes its two elements out of the count at once, leaving the three of
    // second.
    first.GetElements().Resize(0, true);
    EXPECT_EQ(3, mux.GetCount());
}

TEST(TConstValueVectorMux, ConcatenatesTwoValueVectors)
{
    TValueVector<const char*, CCharString> first;
    TValueVector<const char*, CCharString> second;
    first.GetVector().Resize(1, true);
    first.SetValueAt(0, "a");
    second.GetVector().Resize(2, true);
    second.SetValueAt(0, "b");
    // A null text is stored as an empty string, so it reads back as "" through the mux.
    second.SetValueAt(1, nullptr);

    TConstValueVectorMux<const char*> mux(first, second);
    ASSERT_EQ(3, mux.GetCount());
    EXPECT_STREQ("a", mux.GetValueAt(0));
    EXPECT_STREQ("b", mux.GetValueAt(1));
    EXPECT_STREQ("", mux.GetValueAt(2));

    // With the first vector empty, index 0 moves on to the second.
    first.GetVector().Resize(0, true);
    EXPECT_EQ(2, mux.GetCount());
    EXPECT_STREQ("b", mux.GetValueAt(0));
}

TEST(TValueVector, GivesTheTextOfEachStringAndNeverNull)
{
    TValueVector<const char*, CCharString> texts;
    texts.GetVector().Resize(2, true);
    EXPECT_STREQ("", texts.GetValueAt(0));
    texts.SetValueAt(0, "level");
    texts.SetValueAt(1, "x");
    EXPECT_STREQ("level", texts.GetValueAt(0));
    texts.SetValueAt(1, nullptr);
    ASSERT_NE(nullptr, texts.GetValueAt(1));
    EXPECT_STREQ("", texts.GetValueAt(1));
    EXPECT_EQ(2, texts.GetCount());
}

TEST(TPointersValueVector, GivesThePointedObjectsAndStoresClones)
{
    CShape a(1);
    CShape b(2);
    TPointersValueVector<IShape> shapes;
    shapes.GetVector().Resize(2, true);
    // The vector stores plain pointers and takes no ownership: a and b live on the stack and must
    // not be deleted.
    shapes.GetVector().GetData()[0] = &a;
    shapes.GetVector().GetData()[1] = &b;
    EXPECT_EQ(2, shapes.GetCount());
    EXPECT_EQ(&a, &shapes.GetValueAt(0));
    EXPECT_EQ(2, shapes.GetValueAt(1).Id());

    // Stores a.Clone() in place of the pointer to b, hence the new address and the id 1 + 100.
    shapes.SetValueAt(1, a);
    const IShape& stored = shapes.GetValueAt(1);
    EXPECT_NE(&a, &stored);
    EXPECT_EQ(101, stored.Id());
    EXPECT_EQ(2, b.Id()); // the previous object is left to its owner
    // The clone belongs to whoever stored it, so the test frees it.
    delete &stored;
}

TEST(TVectorAdapter, PresentsASourceVectorThroughItsConverter)
{
    CItems items;
    Fill(items, {1, 2, 3});
    typedef TIdentityConverter<IItem, IConstItem> CToConst;

    // Count -1 follows the source's count.
    TConstVectorAdapter<IItem, IConstItem, IConstVector<IItem>, CToConst> all(items);
    EXPECT_EQ(3, all.GetCount());
    // The converter must hand on the very element of the source, seen as its const interface, and
    // not a temporary.
    EXPECT_EQ(static_cast<const IConstItem*>(&items.GetAt(2)), &all.GetAt(2));
    Fill(items, {1, 2, 3, 4});
    EXPECT_EQ(4, all.GetCount());

    // Offset 1 and count 2 select source elements 1 and 2, which hold 2 and 3.
    TConstVectorAdapter<IItem, IConstItem, IConstVector<IItem>, CToConst> window(items, 1, 2);
    EXPECT_EQ(2, window.GetCount());
    EXPECT_EQ(2, window.GetAt(0).GetValue());
    EXPECT_EQ(3, window.GetAt(1).GetValue());

    typedef TIdentityConverter<IItem, IItem> CSame;
    TVectorAdapter<IItem, IItem, IVector<IItem>, CSame> writable(items, 2);
    EXPECT_EQ(4, writable.GetCount()); // the offset is not subtracted from the source's count
    // Index 0 lands on source element 2. With four elements in the source, only indexes 0 and 1
    // stay inside it.
    writable.GetAtMutable(0).SetValue(33);
    EXPECT_EQ(33, items.GetAt(2).GetValue());
    EXPECT_EQ(&writable.GetAt(1), &writable.GetAtMutable(1));
}
