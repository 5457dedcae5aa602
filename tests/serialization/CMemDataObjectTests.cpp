/*
 * Checks a memory stream that keeps named values together with their types and can itself be saved
 * to and restored from another stream. Saving writes a count, then a name and a typed holder for
 * each item, which the tests compare with exact XML text. For the way back, Load turns
 * hand-written XML into an object from which Deserialize rebuilds the items, including lists that
 * are damaged or incomplete. Texts and bytes that a read returns are arrays the caller frees with
 * delete[].
 */
#include "serialization/CMemDataObject.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/TSerializableNamedValue.h"
#include "StreamTestSupport.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Serialization;
using Orvex::Serialization::Testing::CFailingWriter;
using Orvex::Serialization::Testing::CIntReader;
using Orvex::Serialization::Testing::PresetText;
using Orvex::Serialization::Testing::Printed;

namespace {

// ASSERT_TRUE needs a void function and leaves just this helper when it fails, so the calling test
// goes on with the object as it then is.
void Load(CXmlDataObject& object, const std::string& body)
{
    const std::string text = PresetText(body);
    ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
}

// Item i of a memory object holding the int named `name`.
std::string IntItem(int i, const char* name, const char* base64)
{
    // IntItem(0, "a", "AQAAAA==") gives
    // <ItemName0>a</ItemName0><Item0><type>2</type><value>AQAAAA==</value></Item0>.
    const std::string n = std::to_string(i);
    return "<ItemName" + n + ">" + name + "</ItemName" + n + "><Item" + n + "><type>2</type><value>" + base64 +
           "</value></Item" + n + ">";
}

} // namespace

TEST(CMemDataObject, WritesItsItemsAsCountNamesAndTypedHolders)
{
    CMemDataObject memory;
    ASSERT_TRUE(memory.WriteInt("a", 5));
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(memory.Serialize(object));
    // The int is stored as its four bytes, lowest first: 5 is 05 00 00 00, which is BQAAAA== in
    // Base64.
    EXPECT_EQ(PresetText("<ItemsCount>1</ItemsCount><ItemName0>a</ItemName0>"
                         "<Item0><type>2</type><value>BQAAAA==</value></Item0>"),
              Printed(object));

    CMemDataObject empty;
    CXmlDataObject emptyObject("Preset", 0);
    ASSERT_TRUE(empty.Serialize(emptyObject));
    EXPECT_EQ(PresetText("<ItemsCount>0</ItemsCount>"), Printed(emptyObject));
    CMemDataObject readEmpty;
    // An earlier value must be gone after Deserialize, even when the stream brings no items to
    // replace it.
    readEmpty.WriteInt("old", 1);
    EXPECT_TRUE(readEmpty.Deserialize(emptyObject));
    EXPECT_FALSE(readEmpty.HasValue("old"));
}

TEST(CMemDataObject, ValuesReadBackOnlyWithTheTypeTheyWereWrittenWith)
{
    CMemDataObject memory;
    ASSERT_TRUE(memory.WriteDouble("d", 0.5));
    ASSERT_TRUE(memory.WriteFloat("f", 0.25f));
    // The 9s are start values that a failed read must leave in place, as checked below.
    float f = 9;
    int i = 9;
    double d = 0;
    // 0.5 would fit a float exactly, but a read does not convert: the type must be the one that
    // was written.
    EXPECT_FALSE(memory.ReadFloat("d", f));
    EXPECT_FALSE(memory.ReadInt("f", i));
    EXPECT_FALSE(memory.ReadInt("absent", i));
    EXPECT_EQ(9.0f, f);
    EXPECT_EQ(9, i);
    EXPECT_TRUE(memory.ReadDouble("d", d));
    EXPECT_EQ(0.5, d);

    ASSERT_TRUE(memory.WriteInt("a", 1));
    // Writing a name again replaces the type along with the value, so the int read that would have
    // worked before now fails.
    ASSERT_TRUE(memory.WriteString("a", "text"));
    EXPECT_FALSE(memory.ReadInt("a", i));
    char* text = nullptr;
    ASSERT_TRUE(memory.ReadString("a", text));
    EXPECT_STREQ("text", text);
    delete[] text;

    ASSERT_TRUE(memory.WriteString("null", nullptr));
    // Starts from a pointer that is not null, so the null seen afterwards must come from the read.
    // A stored null text is a successful read, not a missing value.
    text = reinterpret_cast<char*>(&i);
    EXPECT_TRUE(memory.ReadString("null", text));
    EXPECT_EQ(nullptr, text);

    bool b = false;
    ASSERT_TRUE(memory.WriteBool("b", true));
    EXPECT_TRUE(memory.ReadBool("b", b));
    EXPECT_TRUE(b);
    char* data = nullptr;
    int size = 0;
    // The first byte is NUL, so the length has to come from the stored size and not from a
    // terminator. The comparison gives its length for the same reason.
    ASSERT_TRUE(memory.WriteData("data", "\x00\x01", 2));
    ASSERT_TRUE(memory.ReadData("data", data, size));
    EXPECT_EQ(std::string("\x00\x01", 2), std::string(data, size));
    delete[] data;

    EXPECT_TRUE(memory.HasValue("a"));
    EXPECT_TRUE(memory.RemoveValue("a"));
    EXPECT_FALSE(memory.HasValue("a"));
    // Removing a name that is no longer there still counts as success.
    EXPECT_TRUE(memory.RemoveValue("a"));
    memory.Clear();
    EXPECT_FALSE(memory.HasValue("b"));
}

TEST(CMemDataObject, NestedObjectsReadBackIntoAnotherMemoryObject)
{
    CMemDataObject inner;
    inner.WriteInt("n", 3);
    CMemDataObject memory;
    ASSERT_TRUE(memory.WriteObject("o", inner));
    memory.WriteInt("i", 1);

    CMemDataObject back;
    ASSERT_TRUE(memory.ReadObject("o", back));
    int n = 0;
    EXPECT_TRUE(back.ReadInt("n", n));
    EXPECT_EQ(3, n);
    EXPECT_FALSE(memory.ReadObject("i", back)); // not an object
    EXPECT_FALSE(memory.ReadObject("absent", back));

    // Through a whole XML save and load.
    CXmlDataObject object("Preset", 0);
    // The memory object becomes the element "state", and its item "o" is a memory object again, so
    // two levels have to survive the text form.
    ASSERT_TRUE(object.WriteObject("state", memory));
    const std::string text = Printed(object);
    CXmlDataObject loaded("Preset", 0);
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));
    CMemDataObject restored;
    ASSERT_TRUE(loaded.ReadObject("state", restored));
    CMemDataObject restoredInner;
    ASSERT_TRUE(restored.ReadObject("o", restoredInner));
    // Back to 0, so that the 3 below has to come from the restored object.
    n = 0;
    EXPECT_TRUE(restoredInner.ReadInt("n", n));
    EXPECT_EQ(3, n);
}

TEST(CMemDataObject, ReportsANestedWriteThatFailedAndKeepsWhatWasWritten)
{
    CMemDataObject memory;
    EXPECT_FALSE(memory.WriteObject("o", CFailingWriter()));
    CIntReader x("x");
    // The failing writer had written x = 1 before it reported failure. The partial object stays
    // stored and readable although WriteObject returned false.
    EXPECT_TRUE(memory.ReadObject("o", x));
    EXPECT_EQ(1, x.m_value);
}

TEST(CMemDataObject, DeserializeLeavesOutItemsThatCannotBeRead)
{
    // The Base64 values are ints of four bytes, lowest first: AQAAAA== is 1, AgAAAA== is 2 and
    // AwAAAA== is 3.
    const std::string a = IntItem(0, "a", "AQAAAA==");
    struct Case
    {
        const char* label;
        std::string body;
        bool result;
        // Each character is a name of its own: "ab" stands for the items a and b.
        const char* present; // names that must read back as ints
        const char* absent;
    };
    // An item lacking its name or its holder is left out and makes the result false, but the items
    // after it are still read, hence "ac". AgAA holds three bytes, too few for an int. With a
    // missing, negative or far too large count, not even the complete first item is taken.
    const Case cases[] = {
        {"two items", "<ItemsCount>2</ItemsCount>" + a + IntItem(1, "b", "AgAAAA=="), true, "ab", ""},
        {"name listed twice keeps the first", "<ItemsCount>2</ItemsCount>" + a + IntItem(1, "a", "AgAAAA=="), true, "a",
         ""},
        {"second holder missing",
         "<ItemsCount>3</ItemsCount>" + a + "<ItemName1>b</ItemName1>" + IntItem(2, "c", "AwAAAA=="), false, "ac", "b"},
        {"second name missing",
         "<ItemsCount>2</ItemsCount>" + a + "<Item1><type>2</type><value>AgAAAA==</value></Item1>", false, "a", ""},
        {"second holder unreadable", "<ItemsCount>2</ItemsCount>" + a + IntItem(1, "b", "AgAA"), false, "a", "b"},
        // The first item missing altogether ends the items: the count may claim far more.
        {"second item missing altogether", "<ItemsCount>3</ItemsCount>" + a + IntItem(2, "c", "AwAAAA=="), false, "a",
         "c"},
        {"count missing", a, false, "", "a"},
        {"count negative", "<ItemsCount>-1</ItemsCount>" + a, false, "", "a"},
        {"count far beyond the stream", "<ItemsCount>2000000000</ItemsCount>" + a, false, "", "a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        Load(object, c.body);
        CMemDataObject memory;
        // Must vanish in every case, also when Deserialize reports failure.
        memory.WriteInt("old", 1);
        EXPECT_EQ(c.result, memory.Deserialize(object));
        EXPECT_FALSE(memory.HasValue("old"));
        for (const char* p = c.present; *p; ++p)
        {
            const char name[2] = {*p, 0};
            int value = 0;
            EXPECT_TRUE(memory.ReadInt(name, value)) << name;
            // The names a, b and c stand for the values 1, 2 and 3, so a duplicate a that replaced
            // the first would show up as 2.
            EXPECT_EQ(*p == 'c' ? 3 : 1 + (*p - 'a'), value) << name;
        }
        for (const char* p = c.absent; *p; ++p)
        {
            const char name[2] = {*p, 0};
            EXPECT_FALSE(memory.HasValue(name)) << name;
        }
    }
}

TEST(CMemDataObject, ATextWithoutItsTerminatorIsNotReadAsAText)
{
    // "ab" stored without its NUL: reading it back as a C string would run past the bytes.
    CXmlDataObject object("Preset", 0);
    Load(object, "<ItemsCount>1</ItemsCount><ItemName0>s</ItemName0><Item0><type>5</type><value>YWI=</value></Item0>");
    CMemDataObject memory;
    // YWI= holds just the two bytes of "ab". The item is dropped and the whole call reports the
    // failure.
    EXPECT_FALSE(memory.Deserialize(object));
    EXPECT_FALSE(memory.HasValue("s"));
}

TEST(CMemDataObject, ServesAsTheStreamOfTheCommonSerializers)
{
    CMemDataObject memory;
    // The written temporary is gone after this statement, so the read below depends on what the
    // memory object stored.
    ASSERT_TRUE(memory.WriteObject("v", TSerializableNamedValue<char*>("skin", "dark")));
    TSerializableNamedValue<char*> back;
    ASSERT_TRUE(memory.ReadObject("v", back));
    EXPECT_STREQ("skin", back.m_Name);
    EXPECT_STREQ("dark", back.m_Value);
}
