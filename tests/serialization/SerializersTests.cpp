/*
 * Round trips named values, lists and vectors through an in-memory XML data object, comparing the
 * exact text written and then the contents read back. A container is stored flat, as a prefix plus
 * "Count" and then the prefix plus a zero-based index for each element, so writer and reader must
 * be given the same prefix. The tables load handwritten XML through Load and pin what a reader
 * leaves behind when it returns false. That differs by reader: the list keeps what was appended
 * before the failure, the vector read at its own size keeps its old elements, and the dynamic
 * vector changes size only for an accepted count.
 */
#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TEqualOperatorCopier.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/TDynamicVectorDeSerializer.h"
#include "serialization/TSerializableNamedValue.h"
#include "serialization/TStdContainerDeSerializer.h"
#include "serialization/TStdContainerSerializer.h"
#include "serialization/TVectorDeSerializer.h"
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

typedef TDynamicVector<float, CStepGrowthStrategy, TEqualOperatorCopier<float>> CFloatVector;
typedef TSerializableNamedValue<int> CNamedInt;
typedef TSerializableNamedValue<float> CNamedFloat;
typedef TSerializableNamedValue<char*> CNamedText;
typedef std::list<CNamedInt> CNamedIntList;

// A data object loaded from the body of a "Preset" root.
void Load(CXmlDataObject& object, const std::string& body)
{
    const std::string text = PresetText(body);
    // ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed load
    // the calling test still runs on.
    ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
}

CFloatVector Floats(std::initializer_list<float> values)
{
    // The argument is an element count, not just a capacity: three values give GetCount() == 3, so
    // the writes through GetData() below stay in range.
    CFloatVector vector(static_cast<int>(values.size()));
    int i = 0;
    for (float v : values)
        vector.GetData()[i++] = v;
    return vector;
}

} // namespace

TEST(TSerializableNamedValue, WritesNameAndValueAndReadsThemBack)
{
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteObject("i", CNamedInt("gain", -5)));
    ASSERT_TRUE(object.WriteObject("f", CNamedFloat("level", 0.5f)));
    // The angle brackets check escaping in both directions: they are stored as &lt; and &gt; and
    // must come back as the plain characters.
    ASSERT_TRUE(object.WriteObject("t", CNamedText("skin", "dark <blue>")));
    EXPECT_EQ(PresetText("<i><name>gain</name><value>-5</value></i>"
                         "<f><name>level</name><value>0.5</value></f>"
                         "<t><name>skin</name><value>dark &lt;blue&gt;</value></t>"),
              Printed(object));

    CNamedInt i;
    CNamedFloat f;
    CNamedText t;
    EXPECT_EQ(0, i.m_Value);
    // A default text value is an empty string, not null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ("", t.m_Value);
    EXPECT_TRUE(object.ReadObject("i", i));
    EXPECT_TRUE(object.ReadObject("f", f));
    EXPECT_TRUE(object.ReadObject("t", t));
    EXPECT_STREQ("gain", i.m_Name);
    EXPECT_EQ(-5, i.m_Value);
    EXPECT_STREQ("level", f.m_Name);
    // 0.5 has an exact binary form, so the round trip can be compared with plain equality.
    EXPECT_EQ(0.5f, f.m_Value);
    EXPECT_STREQ("skin", t.m_Name);
    EXPECT_STREQ("dark <blue>", t.m_Value);
}

TEST(TSerializableNamedValue, ATextValueChangesOnlyWhenItsNameWasRead)
{
    struct Case
    {
        const char* body;
        bool result;
        const char* name;
        const char* value;
    };
    // The two failures are not symmetric. A missing name stops the pair before its value is
    // touched, whereas a missing value shows up after the name has already been replaced.
    const Case cases[] = {
        {"<name>n</name>", false, "n", ""},         // value missing: emptied
        {"<value>v</value>", false, "old", "kept"}, // name missing: untouched
        {"<name>n</name><value>v</value>", true, "n", "v"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        CXmlDataObject object("Preset", 0);
        Load(object, std::string("<t>") + c.body + "</t>");
        // Starting from non-empty texts is what lets the rows tell "untouched" from "emptied".
        CNamedText text("old", "kept");
        EXPECT_EQ(c.result, object.ReadObject("t", text));
        EXPECT_STREQ(c.name, text.m_Name);
        EXPECT_STREQ(c.value, text.m_Value);
    }
}

TEST(TStdContainerSerializer, WritesTheCountThenOneObjectPerElement)
{
    CNamedIntList list = {CNamedInt("a", 1), CNamedInt("b", 2)};
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(TStdContainerSerializer<CNamedIntList>(list, "Item").Serialize(object));
    EXPECT_EQ(PresetText("<ItemCount>2</ItemCount>"
                         "<Item0><name>a</name><value>1</value></Item0>"
                         "<Item1><name>b</name><value>2</value></Item1>"),
              Printed(object));

    // An empty list still writes its count. The reader needs it: a count of 0 is a successful read
    // of nothing, while a missing count is a failure, as the next test shows.
    CNamedIntList empty;
    CXmlDataObject emptyObject("Preset", 0);
    ASSERT_TRUE(TStdContainerSerializer<CNamedIntList>(empty, "Item").Serialize(emptyObject));
    EXPECT_EQ(PresetText("<ItemCount>0</ItemCount>"), Printed(emptyObject));
    CNamedIntList read;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((TStdContainerDeSerializer<CNamedIntList, CNamedInt>(read, "Item").Deserialize(emptyObject)));
    EXPECT_TRUE(read.empty());
}

TEST(TStdContainerDeSerializer, AppendsAfterExistingElementsUpToTheFirstThatFails)
{
    const std::string a = "<Item0><name>a</name><value>1</value></Item0>";
    const std::string bad = "<Item1><name>b</name><value>x</value></Item1>";
    // A readable element behind the broken one: it must not be appended, because reading ends at
    // the first failure and does not skip ahead.
    const std::string c = "<Item2><name>c</name><value>3</value></Item2>";
    struct Case
    {
        const char* label;
        std::string body;
        bool result;
        std::string names; // of the elements appended after "old"
    };
    const Case cases[] = {
        {"all read", "<ItemCount>2</ItemCount>" + a + "<Item1><name>b</name><value>2</value></Item1>", true, "ab"},
        {"second unreadable", "<ItemCount>3</ItemCount>" + a + bad + c, false, "a"},
        {"second missing", "<ItemCount>3</ItemCount>" + a + c, false, "a"},
        {"count missing", a, false, ""},
        {"count negative", "<ItemCount>-1</ItemCount>" + a, false, ""},
        {"count not a number", "<ItemCount>x</ItemCount>" + a, false, ""},
        // A count far beyond the stream stops at the first missing element instead of
        // walking two billion names.
        {"count huge", "<ItemCount>2000000000</ItemCount>" + a, false, "a"},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.label);
        CXmlDataObject object("Preset", 0);
        Load(object, cs.body);
        // One element is present beforehand, so the result shows that reading appends and that a
        // failure does not clear the list. For "second unreadable", Item0 is appended, Item1 fails
        // on "x" and Item2 is not reached, which leaves "olda".
        CNamedIntList list = {CNamedInt("old", 0)};
        EXPECT_EQ(cs.result, (TStdContainerDeSerializer<CNamedIntList, CNamedInt>(list, "Item").Deserialize(object)));
        std::string names;
        for (const CNamedInt& element : list)
            names += element.m_Name.GetString();
        EXPECT_EQ("old" + cs.names, names);
    }
}

TEST(TVectorSerializer, WritesAFloatVectorAsItsCountAndOneValuePerElement)
{
    // All three values are exact in binary, so their printed form is short and the comparisons
    // after reading can be exact.
    const CFloatVector vector = Floats({1.0f, 2.5f, -0.5f});
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(TVectorSerializer<CFloatVector>(vector, "V").Serialize(object));
    EXPECT_EQ(PresetText("<VCount>3</VCount><V0>1</V0><V1>2.5</V1><V2>-0.5</V2>"), Printed(object));

    // Starts empty on purpose: this reader takes the size from VCount.
    CFloatVector read;
    EXPECT_TRUE(TDynamicVectorDeSerializer<CFloatVector>(read, "V").Deserialize(object));
    // Fatal, because the lines below index up to element 2.
    ASSERT_EQ(3, read.GetCount());
    EXPECT_EQ(1.0f, read.GetData()[0]);
    EXPECT_EQ(2.5f, read.GetData()[1]);
    EXPECT_EQ(-0.5f, read.GetData()[2]);
}

TEST(TVectorSerializer, WritesObjectElementsAsNestedObjects)
{
    typedef TDynamicVector<CNamedInt, CStepGrowthStrategy, TEqualOperatorCopier<CNamedInt>> CNamedIntVector;
    CNamedIntVector vector(2);
    vector.GetData()[0] = CNamedInt("a", 1);
    vector.GetData()[1] = CNamedInt("b", 2);
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(TVectorSerializer<CNamedIntVector>(vector, "S").Serialize(object));
    EXPECT_EQ(PresetText("<SCount>2</SCount><S0><name>a</name><value>1</value></S0>"
                         "<S1><name>b</name><value>2</value></S1>"),
              Printed(object));

    // Sized to 2 beforehand, since TVectorDeSerializer reads no count. With an empty vector it
    // would return true and read nothing.
    CNamedIntVector read(2);
    EXPECT_TRUE(TVectorDeSerializer<CNamedIntVector>(read, "S").Deserialize(object));
    EXPECT_STREQ("b", read.GetData()[1].m_Name);
    EXPECT_EQ(2, read.GetData()[1].m_Value);
}

TEST(TVectorDeSerializer, ReadsTheVectorAtItsSizeAndKeepsElementsThatFail)
{
    CXmlDataObject object("Preset", 0);
    // The stored count of 9 disagrees with the vector's three elements, V1 is missing and V3 lies
    // past the end. V0 and V2 are still read, so unlike the list reader this one carries on after
    // a failed element and reports the failure at the end.
    Load(object, "<VCount>9</VCount><V0>1</V0><V2>3</V2><V3>4</V3>");
    CFloatVector vector = Floats({7.0f, 7.0f, 7.0f});
    EXPECT_FALSE(TVectorDeSerializer<CFloatVector>(vector, "V").Deserialize(object));
    ASSERT_EQ(3, vector.GetCount()); // no count is read
    EXPECT_EQ(1.0f, vector.GetData()[0]);
    EXPECT_EQ(7.0f, vector.GetData()[1]);
    EXPECT_EQ(3.0f, vector.GetData()[2]);

    // No elements means nothing can fail, so the result is true even though the stream holds V0.
    CFloatVector empty;
    EXPECT_TRUE(TVectorDeSerializer<CFloatVector>(empty, "V").Deserialize(object));
}

TEST(TDynamicVectorDeSerializer, RefusesAMissingNegativeOrImplausibleCountAndKeepsTheVector)
{
    struct Case
    {
        const char* label;
        std::string body;
        bool result;
        // The vector's size after the read. It starts at 2, so 2 marks a refused count, while 3
        // and 0 are sizes taken from the stream.
        int count;
    };
    // The limit row carries no elements at all, so its unchanged size of 2 can only come from
    // refusing the count itself. In the row with V1 missing the count is accepted first, so the
    // vector has already grown to 3 when the read fails.
    const Case cases[] = {
        {"count missing", "<V0>1</V0>", false, 2},
        {"count negative", "<VCount>-3</VCount><V0>1</V0>", false, 2},
        {"count huge", "<VCount>2000000000</VCount><V0>1</V0>", false, 2},
        {"count one above the limit", "<VCount>" + std::to_string(MaxReadItemCount + 1) + "</VCount>", false, 2},
        {"one element missing", "<VCount>3</VCount><V0>1</V0><V2>3</V2>", false, 3},
        {"empty", "<VCount>0</VCount>", true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        Load(object, c.body);
        CFloatVector vector = Floats({5.0f, 6.0f});
        EXPECT_EQ(c.result, TDynamicVectorDeSerializer<CFloatVector>(vector, "V").Deserialize(object));
        ASSERT_EQ(c.count, vector.GetCount());
        if (c.count == 2)
        {
            EXPECT_EQ(5.0f, vector.GetData()[0]);
            EXPECT_EQ(6.0f, vector.GetData()[1]);
        }
        // V2 is read although V1 before it is missing. Element 1 is left unchecked, so its content
        // after such a read is not pinned here.
        if (c.count == 3)
        {
            EXPECT_EQ(1.0f, vector.GetData()[0]);
            EXPECT_EQ(3.0f, vector.GetData()[2]);
        }
    }
}
