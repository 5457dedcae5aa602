/*
 * Writes objects through interface pointers and rebuilds them from their class identifiers.
 * CTypeSerializer stores a null flag, the identifier and the content; TRuntimeDeSerializer looks
 * the identifier up for the interface it was given, creates the object and lets it read its
 * content. TSerializableNamedTypedPointer adds a name around the same layout. Ownership is the
 * delicate part: neither the reader nor the pair deletes its object when it goes away, so the
 * tests delete what they read. A shared counter of live squares shows whether failed or repeated
 * reads leave objects behind.
 */
#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TEqualOperatorCopier.h"
#include "core/TObjectRegistration.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/ITypeSerializable.h"
#include "serialization/TDynamicVectorDeSerializer.h"
#include "serialization/TRuntimeDeSerializer.h"
#include "serialization/TSerializableNamedTypedPointer.h"
#include "serialization/TStdContainerDeSerializer.h"
#include "serialization/TStdContainerSerializer.h"
#include "serialization/TVectorSerializer.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

using namespace Orvex::Serialization;
using Orvex::Core::CStepGrowthStrategy;
using Orvex::Core::TDynamicVector;
using Orvex::Core::TEqualOperatorCopier;
using Orvex::Serialization::Testing::PresetText;
using Orvex::Serialization::Testing::Printed;

namespace {

// A small polymorphic family registered with the object-factory registry, as the math
// function objects are.
class IShape : public virtual ITypeSerializable
{
public:
    static char const* const InterfaceID;
    virtual int Area() const = 0;
};
char const* const IShape::InterfaceID = "{0A6C2E61-3B7D-4f0e-9C51-7E2B9D4A1F30}";

class IOther : public virtual ITypeSerializable
{
public:
    static char const* const InterfaceID;
};
char const* const IOther::InterfaceID = "{5D0F8B12-6A4C-4e3b-8F27-1C9E3A7B6D45}";

// Raised by both CSquare constructors and lowered by the destructor. The tests compare it with a
// value taken just before the step under test, not with zero, because squares made earlier may
// still be alive.
int g_liveSquares = 0;

class CSquare : public virtual IShape
{
public:
    static char const* const ClassID;
    CSquare() { ++g_liveSquares; }
    explicit CSquare(int side) : m_side(side) { ++g_liveSquares; }
    ~CSquare() override { --g_liveSquares; }

    // This string is what ends up in the type element and is matched on reading, so it has to be
    // the identifier the class is registered under.
    const char* GetTypeID() const override { return ClassID; }
    int Area() const override { return m_side * m_side; }
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("side", m_side); }
    // False when "side" is missing or not a number. That result is what turns a bad content
    // element into a failed read of the whole object.
    bool Deserialize(const IReadDataStream& stream) override { return stream.ReadInt("side", m_side); }

    // An object created from its identifier has side 0 until its content has been read.
    int m_side = 0;
};
char const* const CSquare::ClassID = "{7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61}";

// Registered only as itself and as IOther: it must not come back where an IShape is expected.
class CUnrelated : public virtual IOther
{
public:
    static char const* const ClassID;
    const char* GetTypeID() const override { return ClassID; }
    bool Serialize(IWriteDataStream&) const override { return true; }
    bool Deserialize(const IReadDataStream&) override { return true; }
};
char const* const CUnrelated::ClassID = "{C41D6E28-9F3A-4b7c-A0E2-58B1D3F6C97A}";

// An object that cannot be re-created: it has no class identifier.
class CAnonymous : public virtual IShape
{
public:
    // With no identifier the writer stops after isNull, leaving an element that the reader refuses
    // for want of a type.
    const char* GetTypeID() const override { return nullptr; }
    int Area() const override { return 1; }
    bool Serialize(IWriteDataStream&) const override { return true; }
    bool Deserialize(const IReadDataStream&) override { return true; }
};

// Constructed before main starts the tests, so both classes are known to the registry by then. The
// identifiers are set from string literals, which happens before any constructor like these runs.
// The second template argument is the interface the class can be created as.
Orvex::Runtime::TObjectRegistration<CSquare, IShape> g_squareRegistration;
Orvex::Runtime::TObjectRegistration<CUnrelated, IOther> g_unrelatedRegistration;

typedef TSerializableNamedTypedPointer<IShape> CNamedShape;

void Load(CXmlDataObject& object, const std::string& body)
{
    // The unnamed namespace gives this helper internal linkage, so the function of the same name
    // and signature in another test source does not clash with it.
    const std::string text = PresetText(body);
    ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
}

} // namespace

TEST(CTypeSerializer, WritesIsNullTypeAndContent)
{
    const CSquare square(3);
    const CAnonymous anonymous;
    struct Case
    {
        const char* label;
        const ITypeSerializable* object;
        const char* element;
    };
    // Writing succeeds in all three rows. An object without an identifier is stored as not null
    // but with no type, which keeps it distinct from a null pointer in the text.
    const Case cases[] = {
        {"object", &square,
         "<p><isNull>0</isNull><type>{7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61}</type>"
         "<content><side>3</side></content></p>"},
        {"null pointer", nullptr, "<p><isNull>1</isNull></p>"},
        {"no class identifier", &anonymous, "<p><isNull>0</isNull></p>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        EXPECT_TRUE(object.WriteObject("p", CTypeSerializer(c.object)));
        EXPECT_EQ(PresetText(c.element), Printed(object));
    }
}

TEST(TRuntimeDeSerializer, RecreatesTheObjectThroughTheRegistry)
{
    const CSquare square(4);
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteObject("p", CTypeSerializer(&square)));
    ASSERT_TRUE(object.WriteObject("n", CTypeSerializer(nullptr)));
    // Printing and loading again makes the reader work on parsed text instead of the tree that was
    // just written.
    const std::string text = Printed(object);

    CXmlDataObject loaded("Preset", 0);
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));
    TRuntimeDeSerializer<IShape> reader;
    ASSERT_TRUE(loaded.ReadObject("p", reader));
    ASSERT_NE(nullptr, reader.GetObject());
    // 4 * 4: the side came from the content, since a fresh square would give 0.
    EXPECT_EQ(16, reader.GetObject()->Area());
    EXPECT_STREQ(CSquare::ClassID, reader.GetObject()->GetTypeID());
    // Keep the pointer before reading again: the next read drops it from the reader without
    // deleting it.
    IShape* taken = reader.GetObject();

    // Reading again forgets the last object (the caller took it) and reads a null pointer.
    EXPECT_TRUE(loaded.ReadObject("n", reader));
    EXPECT_EQ(nullptr, reader.GetObject());
    // Deleting through IShape reaches ~CSquare, whose override shows that the base destructor is
    // virtual.
    delete taken;
}

TEST(TRuntimeDeSerializer, FailsWithANullObjectAndDestroysWhatItBuilt)
{
    const std::string square = "{7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61}";
    struct Case
    {
        const char* label;
        std::string body;
    };
    // Identifiers are compared as exact text: 4A1F in place of 4a1f, or missing braces, is an
    // unknown type. CUnrelated is registered, but not as an IShape, so it is refused too. In the
    // last two rows the type is found and only the content fails, which is where a square could be
    // left behind.
    const Case cases[] = {
        {"isNull missing", "<type>" + square + "</type><content><side>2</side></content>"},
        {"type missing", "<isNull>0</isNull><content><side>2</side></content>"},
        {"type unknown", "<isNull>0</isNull><type>{00000000-0000-0000-0000-000000000000}</type><content />"},
        {"type in other case", "<isNull>0</isNull><type>{7B3E9A04-2C6D-4A1F-B8E5-3D0C7F9A2B61}</type>"
                               "<content><side>2</side></content>"},
        {"type without braces", "<isNull>0</isNull><type>7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61</type>"
                                "<content><side>2</side></content>"},
        {"type of another interface", "<isNull>0</isNull><type>{C41D6E28-9F3A-4b7c-A0E2-58B1D3F6C97A}</type>"
                                      "<content />"},
        {"content missing", "<isNull>0</isNull><type>" + square + "</type>"},
        {"content unreadable", "<isNull>0</isNull><type>" + square + "</type><content><side>x</side></content>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        Load(object, "<p>" + c.body + "</p>");
        // Taken before the read, so the comparison at the end covers a square that was created and
        // then given up because its content failed.
        const int liveBefore = g_liveSquares;
        TRuntimeDeSerializer<IShape> reader;
        EXPECT_FALSE(object.ReadObject("p", reader));
        EXPECT_EQ(nullptr, reader.GetObject());
        EXPECT_EQ(liveBefore, g_liveSquares);
    }
}

TEST(TSerializableNamedTypedPointer, RoundTripsANamedObjectAndANullOne)
{
    // On the heap so that it can be deleted before the read. What comes back then has to be a new
    // object built from the stored text.
    CSquare* square = new CSquare(5);
    const CNamedShape named("curve", square);
    const CNamedShape empty("none", nullptr);
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteObject("a", named));
    ASSERT_TRUE(object.WriteObject("b", empty));
    EXPECT_EQ(PresetText("<a><name>curve</name><value><isNull>0</isNull>"
                         "<type>{7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61}</type>"
                         "<content><side>5</side></content></value></a>"
                         "<b><name>none</name><value><isNull>1</isNull></value></b>"),
              Printed(object));
    delete square; // the pair does not own its object

    CNamedShape read;
    ASSERT_TRUE(object.ReadObject("a", read));
    EXPECT_STREQ("curve", read.m_Name);
    // Fatal, since the next line goes through the pointer.
    ASSERT_NE(nullptr, read.m_pObject);
    EXPECT_EQ(25, read.m_pObject->Area());

    // Reading destroys the object held before; a null pointer reads back as null, with false.
    const int liveBefore = g_liveSquares;
    // Unlike TRuntimeDeSerializer, which returns true for a stored null, the pair returns false
    // here even though its name was read. A caller cannot take false to mean that the pair is
    // unchanged.
    EXPECT_FALSE(object.ReadObject("b", read));
    EXPECT_STREQ("none", read.m_Name);
    EXPECT_EQ(nullptr, read.m_pObject);
    // The square of side 5 that the first read created is gone. Since a pair deletes its held
    // object on reading, it must not be read into while it points at an object on the stack or one
    // owned elsewhere.
    EXPECT_EQ(liveBefore - 1, g_liveSquares);
}

TEST(TSerializableNamedTypedPointer, ListsOfNamedObjectsRoundTrip)
{
    typedef std::list<CNamedShape> CShapeList;
    CSquare one(1);
    CSquare two(2);
    // Pointing at stack objects is fine here, because these pairs are only written and do not
    // delete their objects when the list is destroyed.
    const CShapeList list = {CNamedShape("one", &one), CNamedShape("two", &two)};
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(TStdContainerSerializer<CShapeList>(list, "Function").Serialize(object));

    CShapeList read;
    EXPECT_TRUE((TStdContainerDeSerializer<CShapeList, CNamedShape>(read, "Function").Deserialize(object)));
    // Fatal, because back() on an empty list is undefined.
    ASSERT_EQ(2u, read.size());
    EXPECT_STREQ("two", read.back().m_Name);
    EXPECT_EQ(4, read.back().m_pObject->Area());
    // The list frees its pairs but not the squares they point to, so each one is deleted by hand.
    for (CNamedShape& element : read)
        delete element.m_pObject;
}

TEST(TSerializableNamedTypedPointer, APairThatFailsToReadKeepsNoObject)
{
    typedef std::list<CNamedShape> CShapeList;
    const std::string square = "<value><isNull>0</isNull><type>{7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61}</type>"
                               "<content><side>2</side></content></value>";
    struct Case
    {
        const char* label;
        std::string second; // the second element of a list of two
    };
    // In the first row the value is complete and only the name is missing, so a square could be
    // built in full and must still not survive. The last row has a known type but no content.
    const Case cases[] = {
        {"name missing", "<Function1>" + square + "</Function1>"},
        {"value missing", "<Function1><name>two</name></Function1>"},
        {"content unreadable", "<Function1><name>two</name><value><isNull>0</isNull>"
                               "<type>{7B3E9A04-2C6D-4a1f-B8E5-3D0C7F9A2B61}</type></value></Function1>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const int liveBefore = g_liveSquares;
        CXmlDataObject object("Preset", 0);
        Load(object,
             "<FunctionCount>2</FunctionCount><Function0><name>one</name>" + square + "</Function0>" + c.second);
        CShapeList read;
        EXPECT_FALSE((TStdContainerDeSerializer<CShapeList, CNamedShape>(read, "Function").Deserialize(object)));
        // The first pair stays in the list although the read as a whole failed, so the caller
        // still has its object to delete.
        ASSERT_EQ(1u, read.size());
        EXPECT_EQ(liveBefore + 1, g_liveSquares) << "only the object of the pair that was kept lives";
        // Brings the counter back to liveBefore, which the check after the direct read below
        // relies on.
        delete read.front().m_pObject;

        // Reads the same broken element without a list, showing that the pair itself ends up empty
        // and that the cleanup does not depend on the container.
        CNamedShape pair;
        EXPECT_FALSE(object.ReadObject("Function1", pair));
        EXPECT_EQ(nullptr, pair.m_pObject);
        EXPECT_EQ(liveBefore, g_liveSquares);
    }
}

TEST(TRuntimeDeSerializer, VectorsOfTypedPointersRoundTripWithNullEntries)
{
    typedef TDynamicVector<CTypeSerializer, CStepGrowthStrategy, TEqualOperatorCopier<CTypeSerializer>> CWriters;
    typedef TDynamicVector<TRuntimeDeSerializer<IShape>, CStepGrowthStrategy,
                           TEqualOperatorCopier<TRuntimeDeSerializer<IShape>>>
        CReaders;
    CSquare three(3);
    // Three default writers; entry 1 is never assigned and so is written as a null pointer.
    CWriters writers(3);
    writers.GetData()[0] = CTypeSerializer(&three);
    // The same object is entered twice. It is written out in full each time and comes back as two
    // separate squares, which is why both can be deleted below.
    writers.GetData()[2] = CTypeSerializer(&three);
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(TVectorSerializer<CWriters>(writers, "F").Serialize(object));

    CReaders readers;
    // Succeeds despite the null entry, because a stored null counts as a successful read for
    // TRuntimeDeSerializer. The vector starts empty and gets its three elements from the stored
    // count.
    EXPECT_TRUE(TDynamicVectorDeSerializer<CReaders>(readers, "F").Deserialize(object));
    ASSERT_EQ(3, readers.GetCount());
    ASSERT_NE(nullptr, readers.GetData()[0].GetObject());
    EXPECT_EQ(nullptr, readers.GetData()[1].GetObject());
    EXPECT_EQ(9, readers.GetData()[2].GetObject()->Area());
    // The readers do not delete their objects. Entry 1 is null and needs nothing.
    delete readers.GetData()[0].GetObject();
    delete readers.GetData()[2].GetObject();
}
