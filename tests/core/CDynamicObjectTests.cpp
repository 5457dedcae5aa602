/*
 * Checks an object that maps text identifiers to interface holders and hands back the untyped
 * address each holder carries. A holder is passed to AddInterface under a key, and GetInterface or
 * GetInterfaceMutable later looks that key up; the caller casts the address back to the interface
 * it was registered as. Instance and destruction counters, declared outside the object's scope,
 * show who deletes what once the object is gone.
 */
#include "core/CDynamicObject.h"
#include "core/TOwnership.h"

#include <gtest/gtest.h>

#include <string>

using Orvex::Core::IVoid;
using Orvex::Core::TOwnership;
using Orvex::Runtime::CDynamicObject;
using Orvex::Runtime::IRTTypeInfo;

namespace {

char const* const kFirst = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
char const* const kSecond = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";

// Two unrelated interfaces of one object, so that a lookup has to give each its own address.
class IName
{
public:
    virtual char const* Name() const = 0;
    virtual ~IName() = default;
};

class ICounter
{
public:
    virtual int Count() const = 0;
    virtual ~ICounter() = default;
};

// Both bases are polymorphic and separate, so an IName pointer and an ICounter pointer to one
// instance hold different addresses. The virtual inheritance also means that a base pointer cannot
// be turned back into CTracked with static_cast.
class CTracked : public virtual IName, public virtual ICounter
{
public:
    // The counter is held by reference and the name by pointer, so both must outlive the instance.
    // Construction adds one and destruction takes one away, which makes a missing or doubled
    // delete visible in the count.
    CTracked(int& alive, char const* name) : alive(alive), name(name) { ++alive; }
    ~CTracked() override { --alive; }
    char const* Name() const override { return name; }
    int Count() const override { return 7; }

private:
    int& alive;
    char const* name;
};

// A holder that records its own destruction.
class CCountedHolder : public virtual IVoid
{
public:
    CCountedHolder(void const* object, int& destroyed) : object(object), destroyed(destroyed) {}
    // Only the holder's own end is counted; the object it points to is left alone, so these
    // holders can refer to locals.
    ~CCountedHolder() override { ++destroyed; }
    void const* GetObject() const override { return object; }
    void* GetObjectMutable() override { return const_cast<void*>(object); }

private:
    void const* object;
    int& destroyed;
};

} // namespace

TEST(CDynamicObject, ASecondHolderUnderAnExistingIdentifierIsRefusedAndDestroyedAndTheFirstStays)
{
    int alive = 0;
    CTracked first(alive, "first");
    CTracked second(alive, "second");
    CTracked intruder(alive, "intruder");
    int destroyed = 0;
    {
        CDynamicObject object;
        // The cast to IName comes before the holder stores the pointer as void, because that
        // conversion drops the type. Storing a CTracked address instead would make the later cast
        // from void to IName invalid.
        EXPECT_TRUE(object.AddInterface(new CCountedHolder(static_cast<IName*>(&first), destroyed), kFirst));
        EXPECT_TRUE(object.AddInterface(new CCountedHolder(static_cast<IName*>(&second), destroyed), kSecond));
        // The object takes charge of the holder even when it returns false, so the caller must not
        // delete it after a refusal.
        EXPECT_FALSE(object.AddInterface(new CCountedHolder(static_cast<IName*>(&intruder), destroyed), kFirst));
        EXPECT_EQ(1, destroyed) << "the refused holder is destroyed at once";

        EXPECT_STREQ("first", static_cast<IName const*>(object.GetInterface(kFirst))->Name());
        EXPECT_STREQ("second", static_cast<IName const*>(object.GetInterface(kSecond))->Name());
        EXPECT_EQ(object.GetInterface(kFirst), object.GetInterfaceMutable(kFirst));
    }
    // One refused holder plus the two kept ones make three.
    EXPECT_EQ(3, destroyed) << "the object deletes each holder it kept";
    EXPECT_EQ(3, alive) << "borrowing holders leave their objects alive";
}

TEST(CDynamicObject, IdentifiersCompareExactlyAndANullTextIsTheEmptyKey)
{
    int alive = 0;
    CTracked tracked(alive, "tracked");
    CDynamicObject object;
    ASSERT_TRUE(object.AddInterface(new TOwnership<IName>(&tracked, 0), kFirst));

    std::string const first = kFirst;
    std::string upper = first; // the lower-case group "49a3" in upper case
    // The replacement has the same length as the group it replaces, so the key differs from the
    // registered one in a single letter's case.
    upper.replace(upper.find("49a3"), 4, "49A3");
    std::string lower = first; // an upper-case group in lower case
    lower.replace(lower.find("F5BF"), 4, "f5bf");
    struct Row
    {
        char const* what;
        std::string text;
    };
    // Each row is a near miss that a looser comparison would accept. Without braces, for instance,
    // the 38 characters shrink to the 36 between them, and the lookup must still find nothing.
    Row const rows[] = {
        {"a lower-case group in upper case", upper},
        {"an upper-case group in lower case", lower},
        {"without braces", first.substr(1, first.size() - 2)},
        {"with a trailing space", first + " "},
        {"a prefix", first.substr(0, 20)},
        {"the empty text", ""},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(nullptr, object.GetInterface(row.text.c_str()));
        EXPECT_EQ(nullptr, object.GetInterfaceMutable(row.text.c_str()));
    }
    EXPECT_EQ(nullptr, object.GetInterface(nullptr));
    EXPECT_EQ(static_cast<IName*>(&tracked), object.GetInterface(first.c_str())) << "an equal text in another buffer";

    // The empty text is an ordinary key, and null names that same key.
    CTracked empty(alive, "empty");
    EXPECT_TRUE(object.AddInterface(new TOwnership<IName>(&empty, 0), nullptr));
    // Null has already filled the empty key, so this second holder is refused; it borrows its
    // object, which therefore survives the refusal.
    EXPECT_FALSE(object.AddInterface(new TOwnership<IName>(&tracked, 0), ""));
    EXPECT_EQ(static_cast<IName*>(&empty), object.GetInterface(""));
    EXPECT_EQ(static_cast<IName*>(&empty), object.GetInterfaceMutable(nullptr));

    EXPECT_FALSE(object.AddInterface(nullptr, kSecond)) << "no holder, no entry";
    EXPECT_EQ(nullptr, object.GetInterface(kSecond));
}

TEST(CDynamicObject, GivesTheObjectAsEachInterfaceItWasRegisteredUnder)
{
    int alive = 0;
    // Allocated on the heap because the first holder will delete it; the second must borrow, or
    // the instance would be deleted twice.
    CTracked* tracked = new CTracked(alive, "both");
    {
        CDynamicObject object;
        // The first holder owns the object, the second borrows it.
        ASSERT_TRUE(object.AddInterface(new TOwnership<IName>(tracked, 1), kFirst));
        ASSERT_TRUE(object.AddInterface(new TOwnership<ICounter const>(tracked, 0), kSecond));

        IName* name = static_cast<IName*>(object.GetInterfaceMutable(kFirst));
        ICounter const* counter = static_cast<ICounter const*>(object.GetInterface(kSecond));
        EXPECT_EQ(static_cast<IName*>(tracked), name);
        EXPECT_EQ(static_cast<ICounter*>(tracked), counter);
        EXPECT_STREQ("both", name->Name());
        EXPECT_EQ(7, counter->Count());
        EXPECT_EQ(1, alive);
    }
    // A count of 1 would mean a leak and -1 a second delete.
    EXPECT_EQ(0, alive) << "the owning holder deleted the object, exactly once";
}

TEST(CDynamicObject, AllObjectsShareOneTypeInfo)
{
    CDynamicObject one;
    CDynamicObject other;
    IRTTypeInfo const& info = one.GetTypeInfo();
    // The addresses are compared, so equal contents in two separate instances would not pass.
    EXPECT_EQ(&info, &other.GetTypeInfo());
    EXPECT_STREQ("CDynamicObject", info.GetTypeName());
    EXPECT_STREQ("{333790A5-1B99-4191-9302-B44A3503D4E4}", info.GetTypeID());
}
