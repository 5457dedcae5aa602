/*
 * Walks standard containers through iterator templates whose last template argument, a converter,
 * turns a stored element into what the caller sees: an object as its interface, a smart pointer as
 * its target, a map pair as its key. An iterator starts without a current element, so First or
 * Last has to come before a read, and IsDone is asked before each step of a loop.
 */
#include "core/CCharString.h"
#include "core/TDereferenceConverter.h"
#include "core/TIdentityConverter.h"
#include "core/TMapKeyConverter.h"
#include "core/TStd2WaysIterator.h"
#include "core/TStdConstIterator.h"
#include "core/TStdConstValueIterator.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Containers;
using Orvex::Core::CCharString;

namespace {

class INamed
{
public:
    virtual ~INamed() = default;
    virtual const char* Name() const = 0;
};

class CNamed : public INamed
{
public:
    explicit CNamed(const char* name) : m_Name(name) {}
    const char* Name() const override { return m_Name; }
    CCharString m_Name;
};

std::string WalkForwards(IConstIterator<INamed>& it)
{
    // Takes the iterator by its interface, so one loop serves several templates; starting with
    // First makes any earlier position irrelevant.
    std::string names;
    for (it.First(); !it.IsDone(); it.Next())
        names += it.GetCurrent().Name();
    return names;
}

} // namespace

TEST(TStdConstIterator, WalksAStandardListThroughItsConverter)
{
    std::list<CNamed> objects{CNamed("a"), CNamed("b"), CNamed("c")};
    TStdConstIterator<std::list<CNamed>, INamed, TIdentityConverter<CNamed, INamed>> it(objects);
    EXPECT_TRUE(it.IsDone()); // made with no current element
    EXPECT_EQ("abc", WalkForwards(it));
    // The walk has already ended, and one more Next must leave it ended.
    it.Next();
    EXPECT_TRUE(it.IsDone());
    // First puts the iterator on "a", so Reset has a current element to drop.
    it.First();
    it.Reset();
    EXPECT_TRUE(it.IsDone());

    std::list<CNamed> none;
    TStdConstIterator<std::list<CNamed>, INamed, TIdentityConverter<CNamed, INamed>> empty(none);
    empty.First();
    EXPECT_TRUE(empty.IsDone());
}

TEST(TStd2WaysIterator, WalksBothWaysAndIsDoneBeyondEitherEnd)
{
    std::vector<std::unique_ptr<CNamed>> children;
    for (const char* name : {"x", "y", "z"})
        children.emplace_back(new CNamed(name));
    typedef TDereferenceConverter<std::unique_ptr<CNamed>, INamed> CConverter;
    TStd2WaysIterator<std::vector<std::unique_ptr<CNamed>>, INamed, CConverter> it(children);

    EXPECT_EQ("xyz", WalkForwards(it));
    std::string backwards;
    for (it.Last(); !it.IsDone(); it.Previous())
        backwards += it.GetCurrent().Name();
    EXPECT_EQ("zyx", backwards);
    // Stepping back again from before the first element must not bring one back.
    it.Previous();
    EXPECT_TRUE(it.IsDone());

    // Last stands on "z", Previous moves to "y", and Next returns to "z".
    it.Last();
    it.Previous();
    EXPECT_STREQ("y", it.GetCurrentMutable().Name());
    it.Next();
    EXPECT_STREQ("z", it.GetCurrent().Name());
    // Equal addresses show that both accessors give the stored object, not a copy.
    EXPECT_EQ(&it.GetCurrent(), &it.GetCurrentMutable());

    std::vector<std::unique_ptr<CNamed>> none;
    TStd2WaysIterator<std::vector<std::unique_ptr<CNamed>>, INamed, CConverter> empty(none);
    empty.Last();
    EXPECT_TRUE(empty.IsDone());
}

TEST(TStdConstValueIterator, WalksTheKeysOfAMapInTheMapsOrder)
{
    std::map<CCharString, int> map{{CCharString("gain"), 1}, {CCharString("center"), 2}, {CCharString("bypass"), 3}};
    typedef std::map<CCharString, int> CMap;
    TStdConstValueIterator<CMap, const char*, TMapKeyConverter<CMap::value_type, const char*>> it(map);
    EXPECT_TRUE(it.IsDone());
    std::vector<std::string> keys;
    // The keys went in as gain, center, bypass and come out sorted, because the map decides the
    // order.
    for (it.First(); !it.IsDone(); it.Next())
        keys.push_back(it.GetValue());
    EXPECT_EQ((std::vector<std::string>{"bypass", "center", "gain"}), keys);

    std::list<float> values{0.5f, 1.5f};
    TStdConstValueIterator<std::list<float>, float, TIdentityConverter<float, float>> floats(values);
    floats.First();
    // Both floats have exact binary forms, so comparing them for equality is sound.
    EXPECT_EQ(0.5f, floats.GetValue());
    floats.Next();
    EXPECT_EQ(1.5f, floats.GetValue());
    floats.Next();
    EXPECT_TRUE(floats.IsDone());
}
