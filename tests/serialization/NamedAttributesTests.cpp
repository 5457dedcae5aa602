/*
 * Writes attribute sets and named pointers to XML and memory objects, checks the exact text or the
 * stored names, and reads them back. A set becomes a count followed by numbered objects, each with
 * a name and a value. Count and Item spell out that layout by hand, both as the expected output
 * and as input that Load parses for the reading tests. XML documents that must hold items use mode
 * 1, except where the refusal of a digit as a tag is itself tested.
 */
#include "core/CNamedAttributes.h"
#include "serialization/CMemDataObject.h"
#include "serialization/CSerializableNamedAttributes.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/TSerializableNamedPointer.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Serialization;
using Orvex::Containers::CNamedAttributes;
using Orvex::Serialization::Testing::PresetText;
using Orvex::Serialization::Testing::Printed;

namespace {

// Attribute items are named by bare digits, which are no XML tags: in XML documents they are
// stored in mode 1, where names are attributes.
void Load(CXmlDataObject& object, const std::string& body)
{
    const std::string text = PresetText(body);
    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with the object as it
    // is.
    ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
}

std::string Count(int count) { return "<INTEGER name=\"count\">" + std::to_string(count) + "</INTEGER>"; }

std::string Item(int i, const char* name, const char* value)
{
    // The name and value go in without escaping, so callers must pass text free of markup
    // characters.
    return "<OBJECT name=\"" + std::to_string(i) + "\"><STRING name=\"name\">" + name +
           "</STRING><STRING name=\"value\">" + value + "</STRING></OBJECT>";
}

} // namespace

TEST(CSerializableNamedAttributes, WritesTheCountAndOneNamedTextPerAttribute)
{
    CNamedAttributes empty;
    CXmlDataObject emptyObject("Preset", 0);
    ASSERT_TRUE(CSerializableNamedAttributes(empty).Serialize(emptyObject));
    EXPECT_EQ(PresetText("<count>0</count>"), Printed(emptyObject));

    CNamedAttributes one;
    one.SetValue("color", "#ff8000");
    CXmlDataObject object("Preset", 1);
    ASSERT_TRUE(CSerializableNamedAttributes(one).Serialize(object));
    EXPECT_EQ(PresetText(Count(1) + Item(0, "color", "#ff8000")), Printed(object));

    CNamedAttributes two;
    two.SetValue("a", "1");
    two.SetValue("b", "");
    CMemDataObject memory;
    ASSERT_TRUE(CSerializableNamedAttributes(two).Serialize(memory));
    EXPECT_TRUE(memory.HasValue("count"));
    EXPECT_TRUE(memory.HasValue("0"));
    EXPECT_TRUE(memory.HasValue("1"));
    // Items are numbered from 0, so two attributes take the names 0 and 1, and 2 stays unused.
    EXPECT_FALSE(memory.HasValue("2"));

    CNamedAttributes back;
    back.SetValue("old", "x");
    ASSERT_TRUE(CSerializableNamedAttributes(back).Deserialize(memory));
    EXPECT_EQ(nullptr, back.GetValue("old"));
    EXPECT_STREQ("1", back.GetValue("a"));
    // An empty value comes back as an empty text, not as the null that an absent name gives.
    EXPECT_STREQ("", back.GetValue("b"));
}

TEST(CSerializableNamedAttributes, ReportsAWriteThatFailed)
{
    CNamedAttributes attributes;
    attributes.SetValue("a", "1");
    CXmlDataObject object("Preset", 0); // refuses the item name "0" as a tag
    EXPECT_FALSE(CSerializableNamedAttributes(attributes).Serialize(object));
    // The count goes out before the items and stays when the first item fails, so a failed write
    // leaves a partial document.
    EXPECT_EQ(PresetText("<count>1</count>"), Printed(object));
}

TEST(CSerializableNamedAttributes, ReadingReportsAMissingCountAndItemsThatFail)
{
    struct Case
    {
        const char* label;
        std::string body;
        bool result;
        const char* a;     // value of "a" afterwards, null when absent
        const char* empty; // value of the empty name, null when absent
    };
    // With a count of -2 or 2000000000 even the item that is present stays unset, while a count of
    // 2 with one item keeps that item and then fails on the second.
    const Case cases[] = {
        {"complete", Count(1) + Item(0, "a", "x"), true, "x", nullptr},
        {"count missing", Item(0, "a", "x"), false, nullptr, nullptr},
        {"count negative", Count(-2) + Item(0, "a", "x"), false, nullptr, nullptr},
        {"count far beyond the stream", Count(2000000000) + Item(0, "a", "x"), false, nullptr, nullptr},
        // An item that cannot be read is still set, under the empty name it read.
        {"second item missing", Count(2) + Item(0, "a", "x"), false, "x", ""},
        {"value missing", Count(1) + "<OBJECT name=\"0\"><STRING name=\"name\">a</STRING></OBJECT>", false, "",
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 1);
        Load(object, c.body);
        CNamedAttributes attributes;
        attributes.SetValue("old", "x");
        EXPECT_EQ(c.result, CSerializableNamedAttributes(attributes).Deserialize(object));
        // The old entry is gone in every case, so a failed read does not preserve the earlier set.
        EXPECT_EQ(nullptr, attributes.GetValue("old"));
        // EXPECT_STREQ takes two nulls as equal and null as different from an empty text, so
        // absent and empty stay apart.
        EXPECT_STREQ(c.a, attributes.GetValue("a"));
        EXPECT_STREQ(c.empty, attributes.GetValue(""));
    }
}

TEST(TSerializableNamedPointer, WritesTheNameAndThePointedObjectAndReadsBothBack)
{
    CNamedAttributes attributes;
    attributes.SetValue("x", "1");
    CSerializableNamedAttributes serializable(attributes);
    CXmlDataObject object("Preset", 1);
    ASSERT_TRUE(
        object.WriteObject("item0", TSerializableNamedPointer<CSerializableNamedAttributes>("knob", &serializable)));
    EXPECT_EQ(PresetText("<OBJECT name=\"item0\"><STRING name=\"name\">knob</STRING><OBJECT name=\"value\">" +
                         Count(1) + Item(0, "x", "1") + "</OBJECT></OBJECT>"),
              Printed(object));

    CNamedAttributes back;
    CSerializableNamedAttributes backSerializable(back);
    // Reading goes through the pointer into back, so back and its wrapper must outlive the use of
    // the pair.
    TSerializableNamedPointer<CSerializableNamedAttributes> pair("old", &backSerializable);
    ASSERT_TRUE(object.ReadObject("item0", pair));
    EXPECT_STREQ("knob", pair.m_Name);
    EXPECT_STREQ("1", back.GetValue("x"));

    // The name changes only when it was read.
    CXmlDataObject nameless("Preset", 1);
    Load(nameless, "<OBJECT name=\"item0\"><OBJECT name=\"value\">" + Count(0) + "</OBJECT></OBJECT>");
    TSerializableNamedPointer<CSerializableNamedAttributes> kept("old", &backSerializable);
    EXPECT_FALSE(nameless.ReadObject("item0", kept));
    EXPECT_STREQ("old", kept.m_Name);

    // Without an object nothing is read or written as its value.
    TSerializableNamedPointer<CSerializableNamedAttributes> unset("n", nullptr);
    CMemDataObject memory;
    // A null pointer makes both directions return false instead of passing for an empty value.
    EXPECT_FALSE(unset.Serialize(memory));
    EXPECT_FALSE(unset.Deserialize(memory));
}
