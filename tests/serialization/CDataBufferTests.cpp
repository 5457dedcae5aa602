/*
 * Checks a typed value holder through what it writes to and reads from XML and in-memory data
 * objects, since its stored bytes are not looked at directly. Saving gives a type number and a
 * Base64 value, which one helper cuts out of the printed document for comparison. Loading goes the
 * other way: a helper parses a hand-written body, the buffer is read from it, and the getters or a
 * second write show what it now holds. Each test builds its own buffers and documents, so no order
 * of tests is needed.
 */
#include "core/CObjectsFactory.h"
#include "serialization/CDataBuffer.h"
#include "serialization/CMemDataObject.h"
#include "serialization/CXmlDataObject.h"
#include "StreamTestSupport.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Orvex::Serialization;
using Orvex::Serialization::Testing::CFailingWriter;
using Orvex::Serialization::Testing::CIntReader;
using Orvex::Serialization::Testing::PresetText;
using Orvex::Serialization::Testing::Printed;

namespace {

// What a buffer writes into the element "b" of a "Preset" document.
std::string Written(const CDataBuffer& buffer)
{
    CXmlDataObject object("Preset", 0);
    EXPECT_TRUE(object.WriteObject("b", buffer));
    const std::string text = Printed(object);
    const std::string tail = "</b></Preset>";
    // PresetText closes the document after its body, so the closing Preset tag is cut off to leave
    // a prefix that ends right after the opening b tag.
    std::string head = PresetText("<b>");
    head.resize(head.size() - std::string("</Preset>").size());
    // The length check also keeps the unsigned subtraction below from wrapping around. A mismatch
    // returns the whole text behind a marker, so the failed comparison in the caller shows what
    // was really written.
    if (text.compare(0, head.size(), head) != 0 || text.size() < head.size() + tail.size())
        return "<unexpected>" + text;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, and the
// calling test goes on with the object as it is.
void Load(CXmlDataObject& object, const std::string& body)
{
    const std::string text = PresetText(body);
    ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
}

} // namespace

TEST(CDataBuffer, WritesItsTagAndTheLittleEndianBytesOfItsValue)
{
    struct Case
    {
        const char* label;
        // Lambdas without captures convert to this plain function pointer, so every row can call a
        // different setter.
        void (*set)(CDataBuffer&);
        const char* body;
    };
    // The value is the Base64 form of the raw bytes, low byte first: 5 is stored as 05 00 00 00
    // and -2 as FE FF FF FF. Text includes its NUL, so "ab" takes three bytes and "" takes one,
    // while a null text has none. That one byte is what keeps "" and null apart after a save.
    const Case cases[] = {
        {"new", [](CDataBuffer&) {}, "<type>-1</type><value></value>"},
        {"bool", [](CDataBuffer& b) { b.SetBool(true); }, "<type>1</type><value>AQ==</value>"},
        {"int", [](CDataBuffer& b) { b.SetInt(5); }, "<type>2</type><value>BQAAAA==</value>"},
        {"negative int", [](CDataBuffer& b) { b.SetInt(-2); }, "<type>2</type><value>/v///w==</value>"},
        {"float", [](CDataBuffer& b) { b.SetFloat(1.0f); }, "<type>3</type><value>AACAPw==</value>"},
        {"double", [](CDataBuffer& b) { b.SetDouble(1.0); }, "<type>4</type><value>AAAAAAAA8D8=</value>"},
        {"text", [](CDataBuffer& b) { b.SetString("ab"); }, "<type>5</type><value>YWIA</value>"},
        {"empty text", [](CDataBuffer& b) { b.SetString(""); }, "<type>5</type><value>AA==</value>"},
        {"null text", [](CDataBuffer& b) { b.SetString(nullptr); }, "<type>5</type><value></value>"},
        {"data", [](CDataBuffer& b) { b.SetData("\x00\xFF\x10", 3); }, "<type>6</type><value>AP8Q</value>"},
        {"no data", [](CDataBuffer& b) { b.SetData(nullptr, 0); }, "<type>6</type><value></value>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new buffer for each row lets the first one show the untouched state, tag -1 with no
        // bytes.
        CDataBuffer buffer(0);
        c.set(buffer);
        EXPECT_EQ(c.body, Written(buffer));
    }
}

TEST(CDataBuffer, GettersSucceedOnlyForTheTypeTheValueWasStoredWith)
{
    CDataBuffer buffer(0);
    ASSERT_TRUE(buffer.SetFloat(2.5f));
    int i = 7;
    bool b = false;
    double d = 7;
    // The address of i serves only as a recognisable non-null pointer and is never read through. A
    // refused GetString must leave it in place, just as i and d must keep their 7.
    char* text = reinterpret_cast<char*>(&i);
    EXPECT_FALSE(buffer.GetInt(i));
    EXPECT_FALSE(buffer.GetBool(b));
    EXPECT_FALSE(buffer.GetDouble(d));
    EXPECT_FALSE(buffer.GetString(text));
    EXPECT_EQ(7, i);
    EXPECT_EQ(7.0, d);
    EXPECT_EQ(reinterpret_cast<char*>(&i), text);
    float f = 0;
    EXPECT_TRUE(buffer.GetFloat(f));
    EXPECT_EQ(2.5f, f);

    // A null text is a stored value like others: the getter succeeds and hands out null, so there
    // is nothing to release.
    ASSERT_TRUE(buffer.SetString(nullptr));
    EXPECT_TRUE(buffer.GetString(text));
    EXPECT_EQ(nullptr, text);
    ASSERT_TRUE(buffer.SetString("ab"));
    ASSERT_TRUE(buffer.GetString(text));
    EXPECT_STREQ("ab", text);
    // The getter hands out an array that the caller owns and must release with delete[]; the same
    // holds for GetData below.
    delete[] text;

    char* data = nullptr;
    // Starts at -1 so that the 3 checked below can only come from GetData.
    int size = -1;
    ASSERT_TRUE(buffer.SetData("xyz", 3));
    ASSERT_TRUE(buffer.GetData(data, size));
    EXPECT_EQ(3, size);
    EXPECT_EQ("xyz", std::string(data, size));
    delete[] data;
}

TEST(CDataBuffer, EqualityTestsCompareTypeAndValue)
{
    CDataBuffer buffer(0);
    buffer.SetData(nullptr, 0);
    const char empty[1] = {0};
    EXPECT_TRUE(buffer.EqualsData(nullptr, 0));
    // Null and a non-null pointer are different values even when both have size 0.
    EXPECT_FALSE(buffer.EqualsData(empty, 0));
    EXPECT_FALSE(buffer.EqualsString(nullptr)); // another type

    buffer.SetString("ab");
    EXPECT_TRUE(buffer.EqualsString("ab"));
    // The stored text is a prefix of "abc", and "a" is a prefix of the stored text. Both must
    // differ, so a comparison over the shorter length alone would fail here.
    EXPECT_FALSE(buffer.EqualsString("abc"));
    EXPECT_FALSE(buffer.EqualsString("a"));
    EXPECT_FALSE(buffer.EqualsString(nullptr));
    buffer.SetString(nullptr);
    EXPECT_TRUE(buffer.EqualsString(nullptr));
    EXPECT_FALSE(buffer.EqualsString(""));

    buffer.SetInt(3);
    EXPECT_TRUE(buffer.EqualsInt(3));
    EXPECT_FALSE(buffer.EqualsInt(4));
    // The number is the same, but the tag is int, so the float comparison is refused.
    EXPECT_FALSE(buffer.EqualsFloat(3.0f));

    buffer.SetDouble(std::nan(""));
    // NaN is unequal to itself under ==, so a plain == on doubles would report a change here each
    // time.
    EXPECT_TRUE(buffer.EqualsDouble(std::nan("")));
    EXPECT_FALSE(buffer.EqualsDouble(0.0));
}

TEST(CDataBuffer, RoundTripsEveryTypeThroughAnXmlText)
{
    CMemDataObject nested;
    nested.WriteInt("n", 9);
    // Buffer 0 is never set and travels as tag -1 with an empty value. It must load successfully
    // even though no getter type matches it.
    CDataBuffer buffers[8] = {CDataBuffer(0), CDataBuffer(0), CDataBuffer(0), CDataBuffer(0),
                              CDataBuffer(0), CDataBuffer(0), CDataBuffer(0), CDataBuffer(0)};
    buffers[1].SetBool(true);
    buffers[2].SetInt(-123456);
    buffers[3].SetFloat(0.1f);
    buffers[4].SetDouble(-1e300);
    // The text mixes a two-byte UTF-8 character with characters that XML reserves.
    buffers[5].SetString("t\xC3\xA9xt <&>");
    // The zero in the middle shows that the size, and not a NUL, decides how many bytes are kept.
    buffers[6].SetData("\x01\x00\x02", 3);
    buffers[7].SetObject(nested);

    CXmlDataObject written("Preset", 0);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(written.WriteObject(("b" + std::to_string(i)).c_str(), buffers[i]));
    CXmlDataObject read("Preset", 0);
    const std::string text = Printed(written);
    ASSERT_TRUE(read.LoadFromString(text.c_str(), static_cast<int>(text.size())));

    CDataBuffer back[8] = {CDataBuffer(0), CDataBuffer(0), CDataBuffer(0), CDataBuffer(0),
                           CDataBuffer(0), CDataBuffer(0), CDataBuffer(0), CDataBuffer(0)};
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(read.ReadObject(("b" + std::to_string(i)).c_str(), back[i])) << i;
    bool b = false;
    int i = 0;
    float f = 0;
    double d = 0;
    char* s = nullptr;
    char* data = nullptr;
    int size = 0;
    EXPECT_FALSE(back[0].GetInt(i));
    EXPECT_TRUE(back[1].GetBool(b) && b);
    EXPECT_TRUE(back[2].GetInt(i));
    EXPECT_EQ(-123456, i);
    EXPECT_TRUE(back[3].GetFloat(f));
    // Exact comparison is right because the bytes of the float are stored, not a rounded decimal
    // text.
    EXPECT_EQ(0.1f, f);
    EXPECT_TRUE(back[4].GetDouble(d));
    EXPECT_EQ(-1e300, d);
    ASSERT_TRUE(back[5].GetString(s));
    EXPECT_STREQ("t\xC3\xA9xt <&>", s);
    delete[] s;
    ASSERT_TRUE(back[6].GetData(data, size));
    EXPECT_EQ(std::string("\x01\x00\x02", 3), std::string(data, size));
    delete[] data;
    CMemDataObject nestedBack;
    ASSERT_TRUE(back[7].GetObject(nestedBack));
    EXPECT_TRUE(nestedBack.ReadInt("n", i));
    EXPECT_EQ(9, i);
}

TEST(CDataBuffer, RefusesValuesThatDoNotFitTheirType)
{
    struct Case
    {
        const char* label;
        const char* body;
        bool result;
        // A known type stays in the buffer even when its value is refused, so a float of eight
        // bytes still reports 3. An unknown type, such as 7 or -2, becomes -1.
        int expectedTag; // read back through Serialize
    };
    // Sizes must match exactly, and a bool byte of 2 is refused although its length fits. An empty
    // value element is good for a text, where it means null, but a missing one fails.
    const Case cases[] = {
        {"int", "<type>2</type><value>BQAAAA==</value>", true, 2},
        {"int of three bytes", "<type>2</type><value>BQAA</value>", false, 2},
        {"float of eight bytes", "<type>3</type><value>AAAAAAAA8D8=</value>", false, 3},
        {"double of four bytes", "<type>4</type><value>AACAPw==</value>", false, 4},
        {"bool of two bytes", "<type>1</type><value>AQE=</value>", false, 1},
        {"bool byte 2", "<type>1</type><value>Ag==</value>", false, 1},
        {"int without bytes", "<type>2</type><value></value>", false, 2},
        // A text must end with its NUL inside the bytes: it is handed out as a C string.
        {"text without NUL", "<type>5</type><value>YWI=</value>", false, 5},
        {"text with NUL", "<type>5</type><value>YWIA</value>", true, 5},
        {"null text", "<type>5</type><value></value>", true, 5},
        {"value missing", "<type>6</type>", false, 6},
        {"value not Base64", "<type>6</type><value>a</value>", false, 6},
        {"unknown type", "<type>7</type><value>BQAAAA==</value>", false, -1},
        {"negative unknown type", "<type>-2</type><value></value>", false, -1},
        {"object value missing", "<type>0</type>", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        Load(object, std::string("<b>") + c.body + "</b>");
        CDataBuffer buffer(0);
        // An int is stored first so that leftovers from before the failed load would show up in
        // GetInt below.
        buffer.SetInt(42);
        EXPECT_EQ(c.result, object.ReadObject("b", buffer));

        CMemDataObject out;
        out.WriteObject("b", buffer);
        // The tag has no getter in use here, so the buffer is written once more and only its
        // "type" entry is read.
        CIntReader tag("type");
        EXPECT_TRUE(out.ReadObject("b", tag));
        EXPECT_EQ(c.expectedTag, tag.m_value);
        if (!c.result)
        {
            // No bytes are left to misread.
            int i = 0;
            char* s = nullptr;
            EXPECT_FALSE(buffer.GetInt(i));
            // A refused text keeps tag 5, so GetString may still succeed, but then it must hand
            // out null.
            if (buffer.GetString(s))
            {
                EXPECT_EQ(nullptr, s);
            }
        }
    }
}

TEST(CDataBuffer, EmptyValuesReadBackBeforeASave)
{
    // Before a save the XML object hands out empty values as zero-length buffers.
    CDataBuffer nullText(0);
    nullText.SetString(nullptr);
    CDataBuffer noData(0);
    noData.SetData(nullptr, 0);
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteObject("t", nullText));
    ASSERT_TRUE(object.WriteObject("d", noData));

    CDataBuffer text(0);
    CDataBuffer data(0);
    ASSERT_TRUE(object.ReadObject("t", text));
    ASSERT_TRUE(object.ReadObject("d", data));
    // The zero length has to turn back into null on both sides, because the equality tests tell
    // null from "" and from a non-null pointer of size 0.
    EXPECT_TRUE(text.EqualsString(nullptr));
    EXPECT_TRUE(data.EqualsData(nullptr, 0));
}

TEST(CDataBuffer, AMissingTypeKeepsThePreviousTagAndFails)
{
    CXmlDataObject object("Preset", 0);
    Load(object, "<b><value>BwAAAA==</value></b>");
    CDataBuffer buffer(0);
    buffer.SetInt(42);
    // False does not mean unchanged here: the 42 is already replaced by the 7 from the document.
    EXPECT_FALSE(object.ReadObject("b", buffer));
    int value = 0;
    EXPECT_TRUE(buffer.GetInt(value)); // read as an int, the tag it had
    EXPECT_EQ(7, value);
}

TEST(CDataBuffer, ReportsANestedObjectWhoseWriteFailedAndKeepsWhatItWrote)
{
    CDataBuffer buffer(0);
    // The temporary writer is gone after this statement, so the x read below comes from what the
    // buffer itself kept.
    EXPECT_FALSE(buffer.SetObject(CFailingWriter()));
    CIntReader x("x");
    EXPECT_TRUE(buffer.GetObject(x));
    EXPECT_EQ(1, x.m_value);
}

TEST(CDataBuffer, AnObjectTagWithoutObjectFailsToWriteItsValue)
{
    CXmlDataObject object("Preset", 0);
    Load(object, "<b><type>0</type></b>");
    CDataBuffer buffer(0);
    EXPECT_FALSE(object.ReadObject("b", buffer));
    CXmlDataObject out("Preset", 0);
    // The type goes out before the value is tried, so the failed call leaves the type element
    // behind in the output. Called directly, Serialize writes into the root without a b element
    // around it.
    EXPECT_FALSE(buffer.Serialize(out));
    EXPECT_EQ(PresetText("<type>0</type>"), Printed(out));
}

TEST(CDataBuffer, IsCreatedEmptyByTheRegistryUnderItsClassIdentifierOnly)
{
    Orvex::Runtime::CObjectsFactory& registry = Orvex::Runtime::CObjectsFactory::GetInstance();
    // The cast is unchecked and relies on the identifier belonging to this class. The unique_ptr
    // takes over the created object.
    std::unique_ptr<CDataBuffer> buffer(
        static_cast<CDataBuffer*>(registry.CreateObjectById("{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}")));
    ASSERT_NE(nullptr, buffer);
    EXPECT_STREQ("{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}", buffer->GetTypeID());
    EXPECT_EQ("<type>-1</type><value></value>", Written(*buffer));
    // The case of the identifier is part of it.
    EXPECT_EQ(nullptr, registry.CreateObjectById("{E39EF26D-BED5-40A7-8E3F-F563B4FC5CCE}"));
}
