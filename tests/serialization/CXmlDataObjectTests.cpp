/*
 * Checks an object that keeps named values in an XML document, in one of three modes. Mode 0 names
 * an element after the value, mode 1 names it after the type and adds a name attribute, and mode 2
 * uses attributes, with elements for nested objects. Many tests write values, compare the printed
 * or saved text exactly, then load that text into a second object and read the values back. Others
 * pass in bad names, malformed or deeply nested texts and unusable paths, and expect the call to
 * fail with the document and the output variables left as they were. Texts and bytes that a read
 * returns are arrays the caller frees with delete[].
 */
#include "serialization/CXmlDataObject.h"

#include "serialization/ISerializable.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Orvex::Serialization;
using Orvex::Serialization::Testing::PresetText;
using Orvex::Serialization::Testing::Printed;
using Orvex::Serialization::Testing::TempFolder;

namespace {

// Binary mode keeps line ends and a byte order mark as they are on disk, which the exact
// comparisons depend on. A file that cannot be opened gives an empty string.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening the stream empties an existing file, so tests can reuse one path. The file is closed on
// return, before the test loads it.
void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Takes over the array and frees it. A null pointer becomes "<null>", so in a comparison it cannot
// pass for an empty text.
std::string TakeText(char* text)
{
    std::string result(text != nullptr ? text : "<null>");
    delete[] text;
    return result;
}

// One value of every kind, and a nested object holding two of them.
struct CInner : ISerializable
{
    int count = 0;
    std::string label;

    bool Serialize(IWriteDataStream& stream) const override
    {
        // Both results are stored before they are combined, so a failed first write does not skip
        // the second.
        const bool a = stream.WriteInt("count", count);
        const bool b = stream.WriteString("label", label.c_str());
        return a && b;
    }
    bool Deserialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        const bool a = stream.ReadInt("count", count);
        const bool b = stream.ReadString("label", text);
        // The text is taken over only after a successful read. Otherwise label keeps its earlier
        // value.
        if (b)
            label = TakeText(text);
        return a && b;
    }
};

struct CEveryKind : ISerializable
{
    bool flag = false;
    int number = 0;
    float single = 0.0f;
    double wide = 0.0;
    std::string text;
    std::vector<char> bytes;
    CInner inner;

    // Writes one value through each write method of the stream that is used here. The call comes
    // before `&& ok` on each line, so a failure does not stop the values after it.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteBool("flag", flag);
        ok = stream.WriteInt("number", number) && ok;
        ok = stream.WriteFloat("single", single) && ok;
        ok = stream.WriteDouble("wide", wide) && ok;
        ok = stream.WriteString("text", text.c_str()) && ok;
        ok = stream.WriteData("bytes", bytes.data(), static_cast<int>(bytes.size())) && ok;
        ok = stream.WriteObject("inner", inner) && ok;
        return ok;
    }
    bool Deserialize(const IReadDataStream& stream) override
    {
        bool ok = stream.ReadBool("flag", flag);
        ok = stream.ReadInt("number", number) && ok;
        ok = stream.ReadFloat("single", single) && ok;
        ok = stream.ReadDouble("wide", wide) && ok;
        char* read = nullptr;
        if (stream.ReadString("text", read))
            text = TakeText(read);
        else
            ok = false;
        char* data = nullptr;
        // -1 is no possible size, so a read that succeeds has to set it before the range below is
        // built.
        int size = -1;
        if (stream.ReadData("bytes", data, size))
            bytes.assign(data, data + size);
        else
            ok = false;
        // Runs on both paths: after a failed read the pointer is still null, and delete[] on null
        // does nothing.
        delete[] data;
        ok = stream.ReadObject("inner", inner) && ok;
        return ok;
    }
};

CEveryKind SampleValues()
{
    CEveryKind values;
    values.flag = true;
    values.number = -123456;
    // Neither 0.1 nor 1/3 is exact in binary, so these two come back equal only if enough digits
    // are written.
    values.single = 0.1f;
    values.wide = 1.0 / 3.0;
    // Mixes what a text form can easily lose: spaces at both ends and doubled inside, markup
    // characters, both quotes, a tab, a line break, UTF-8 bytes, and "&#x41;", which must come
    // back as these six characters and not as "A".
    values.text = "  two  spaces <&> \"quoted\" 'single' tab\there\nline \xC3\xA9 &#x41; ";
    // Contains a NUL and bytes above 0x7F, so neither a terminator nor the sign of char may affect
    // the result.
    values.bytes = {0x00, static_cast<char>(0xFF), 0x10, 0x7F, static_cast<char>(0x80)};
    values.inner.count = 7;
    values.inner.label = "inner";
    return values;
}

// Floats are compared for exact equality, without a tolerance. EXPECT rather than ASSERT lets one
// run report each value that differs.
void ExpectSameValues(const CEveryKind& expected, const CEveryKind& actual)
{
    EXPECT_EQ(expected.flag, actual.flag);
    EXPECT_EQ(expected.number, actual.number);
    EXPECT_EQ(expected.single, actual.single);
    EXPECT_EQ(expected.wide, actual.wide);
    EXPECT_EQ(expected.text, actual.text);
    EXPECT_EQ(expected.bytes, actual.bytes);
    EXPECT_EQ(expected.inner.count, actual.inner.count);
    EXPECT_EQ(expected.inner.label, actual.inner.label);
}

} // namespace

TEST(CXmlDataObject, NewPresetDocumentPrintsTheDeclarationAndAnEmptyRoot)
{
    CXmlDataObject object("Preset", 0);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset />", Printed(object));
}

TEST(CXmlDataObject, PrintsNumbersInTheirFixedTextForms)
{
    struct Case
    {
        const char* label;
        bool (*write)(CXmlDataObject&);
        const char* text;
    };
    // Floats are printed with up to 11 significant digits and doubles with up to 20, without
    // trailing zeros: 0.1f gives 0.10000000149, 1.0f gives 1. For exact recovery, 9 and 17 digits
    // are enough.
    const Case cases[] = {
        {"float 0.1", [](CXmlDataObject& o) { return o.WriteFloat("v", 0.1f); }, "0.10000000149"},
        {"double 0.1", [](CXmlDataObject& o) { return o.WriteDouble("v", 0.1); }, "0.10000000000000000555"},
        {"float 1e-5", [](CXmlDataObject& o) { return o.WriteFloat("v", 0.00001f); }, "9.9999997474e-06"},
        {"float 1", [](CXmlDataObject& o) { return o.WriteFloat("v", 1.0f); }, "1"},
        {"float -2.5", [](CXmlDataObject& o) { return o.WriteFloat("v", -2.5f); }, "-2.5"},
        {"double 50", [](CXmlDataObject& o) { return o.WriteDouble("v", 50.0); }, "50"},
        {"int -42", [](CXmlDataObject& o) { return o.WriteInt("v", -42); }, "-42"},
        {"int max", [](CXmlDataObject& o) { return o.WriteInt("v", 2147483647); }, "2147483647"},
        {"bool true", [](CXmlDataObject& o) { return o.WriteBool("v", true); }, "1"},
        {"bool false", [](CXmlDataObject& o) { return o.WriteBool("v", false); }, "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(c.write(object));
        EXPECT_EQ(PresetText(std::string("<v>") + c.text + "</v>"), Printed(object));
    }
}

TEST(CXmlDataObject, WritesBytesAsBase64)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        const char* element;
    };
    // Three bytes fill four characters: 00 FF 10 becomes AP8Q. Two bytes end in one "=" and a
    // single byte in two. No bytes at all give an element with an empty text, printed as <v></v>
    // and not as <v />.
    const Case cases[] = {
        {{0x00, 0xFF, 0x10}, "<v>AP8Q</v>"}, {{0x00, 0xFF}, "<v>AP8=</v>"}, {{0x00}, "<v>AA==</v>"}, {{}, "<v></v>"},
        {{'a', 'b', 0x00}, "<v>YWIA</v>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(
            object.WriteData("v", reinterpret_cast<const char*>(c.bytes.data()), static_cast<int>(c.bytes.size())));
        EXPECT_EQ(PresetText(c.element), Printed(object));
    }
}

TEST(CXmlDataObject, EscapesTextsAndReadsThemBackUnchanged)
{
    struct Case
    {
        const char* value;
        const char* element;
    };
    // Markup characters and quotes become named entities and the tab a numeric reference, while
    // UTF-8 bytes pass through as they are.
    const Case cases[] = {
        {"a<b&c", "<v>a&lt;b&amp;c</v>"},
        {"a\tb", "<v>a&#x09;b</v>"},
        {"x > \"y\" 'z'", "<v>x &gt; &quot;y&quot; &apos;z&apos;</v>"},
        // A literal character reference is data, not markup: its "&" is escaped too.
        {"&#x41;", "<v>&amp;#x41;</v>"},
        {"\xC3\xA9t\xC3\xA9", "<v>\xC3\xA9t\xC3\xA9</v>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.WriteString("v", c.value));
        const std::string text = Printed(object);
        EXPECT_EQ(PresetText(c.element), text);

        // A fresh object makes sure that the value comes from the printed text and not from the
        // first document.
        CXmlDataObject loaded("Preset", 0);
        ASSERT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));
        char* read = nullptr;
        ASSERT_TRUE(loaded.ReadString("v", read));
        EXPECT_EQ(c.value, TakeText(read));
    }
}

TEST(CXmlDataObject, ModesOneAndTwoStoreValuesByTypeTagAndByAttribute)
{
    CInner inner;
    inner.count = 3;
    inner.label = "x";

    // Mode 1 puts the type in the tag and the value's name in an attribute, also inside the nested
    // object.
    CXmlDataObject typed("Preset", 1);
    EXPECT_TRUE(typed.WriteInt("n", 5));
    EXPECT_TRUE(typed.WriteBool("b", true));
    EXPECT_TRUE(typed.WriteData("d", "\x01", 1));
    EXPECT_TRUE(typed.WriteObject("o", inner));
    EXPECT_EQ(PresetText("<INTEGER name=\"n\">5</INTEGER><BOOL name=\"b\">1</BOOL>"
                         "<DATA name=\"d\">AQ==</DATA><OBJECT name=\"o\"><INTEGER name=\"count\">3"
                         "</INTEGER><STRING name=\"label\">x</STRING></OBJECT>"),
              Printed(typed));

    CXmlDataObject attributes("Preset", 2);
    EXPECT_TRUE(attributes.WriteInt("n", 5));
    // The text contains double quotes, so its attribute is put in single quotes, unlike the
    // others, and the inner quotes are escaped as well.
    EXPECT_TRUE(attributes.WriteString("s", "say \"hi\""));
    // An object cannot be an attribute, so it becomes an element whose own values are attributes
    // again.
    EXPECT_TRUE(attributes.WriteObject("o", inner));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset n=\"5\" s='say &quot;hi&quot;'>"
              "<o count=\"3\" label=\"x\" /></Preset>",
              Printed(attributes));
}

TEST(CXmlDataObject, RoundTripsEveryValueKindThroughAFileInEveryMode)
{
    TempFolder folder;
    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        const std::string path = folder.File("values" + std::to_string(mode) + ".xml");
        const CEveryKind written = SampleValues();
        CXmlDataObject out("Preset", mode);
        ASSERT_TRUE(written.Serialize(out));
        ASSERT_TRUE(out.SaveToFile(path.c_str()));

        // The root name differs from the saved one on purpose: the load brings its own root with
        // it.
        CXmlDataObject in("Other", mode);
        ASSERT_TRUE(in.LoadFromFile(path.c_str()));
        CEveryKind read;
        EXPECT_TRUE(read.Deserialize(in));
        ExpectSameValues(written, read);
    }
}

TEST(CXmlDataObject, RoundTripsExtremeNumbers)
{
    const float floats[] = {std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            3.14159274f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const double doubles[] = {std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -0.0,
                              0.1,
                              std::numeric_limits<double>::infinity()};
    // The smallest int is written as a difference because 2147483648 does not fit an int, so
    // -2147483648 would be the negation of a wider type.
    const int ints[] = {0, -1, 2147483647, -2147483647 - 1};
    CXmlDataObject object("Preset", 0);
    for (float f : floats)
    {
        SCOPED_TRACE(f);
        // 0.5 is not among the values tried, so a read that succeeds without setting its output is
        // caught. The same goes for the doubles below, and for the 5 used with the ints.
        float read = 0.5f;
        ASSERT_TRUE(object.WriteFloat("v", f));
        ASSERT_TRUE(object.ReadFloat("v", read));
        // Compares the bits, because -0.0f == 0.0f holds and a lost sign would go unnoticed.
        EXPECT_EQ(0, std::memcmp(&f, &read, sizeof f));
    }
    for (double d : doubles)
    {
        SCOPED_TRACE(d);
        double read = 0.5;
        ASSERT_TRUE(object.WriteDouble("v", d));
        ASSERT_TRUE(object.ReadDouble("v", read));
        EXPECT_EQ(0, std::memcmp(&d, &read, sizeof d));
    }
    for (int i : ints)
    {
        SCOPED_TRACE(i);
        int read = 5;
        ASSERT_TRUE(object.WriteInt("v", i));
        ASSERT_TRUE(object.ReadInt("v", read));
        EXPECT_EQ(i, read);
    }
    float nanRead = 0.0f;
    ASSERT_TRUE(object.WriteFloat("v", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(object.ReadFloat("v", nanRead));
    // NaN is unequal even to itself, so it needs its own check in place of a comparison.
    EXPECT_TRUE(std::isnan(nanRead));
}

TEST(CXmlDataObject, SavesAFileInIndentedForm)
{
    TempFolder folder;
    const std::string path = folder.File("indented.xml");
    CInner inner;
    inner.count = 2;
    inner.label = "b";
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteInt("a", 1));
    ASSERT_TRUE(object.WriteObject("o", inner));
    CInner empty;
    // Writes nothing and succeeds, which yields an element without content.
    struct CNothing : ISerializable
    {
        bool Serialize(IWriteDataStream&) const override { return true; }
        bool Deserialize(const IReadDataStream&) override { return true; }
    } nothing;
    ASSERT_TRUE(object.WriteObject("e", nothing));
    ASSERT_TRUE(object.SaveToFile(path.c_str()));
    // Unlike the printed string, the file has line breaks and four spaces per level. An element
    // holding just a text stays on one line, and the one without content closes itself.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<Preset>\n"
              "    <a>1</a>\n"
              "    <o>\n"
              "        <count>2</count>\n"
              "        <label>b</label>\n"
              "    </o>\n"
              "    <e />\n"
              "</Preset>\n",
              ReadFileBytes(path));
}

TEST(CXmlDataObject, WritingANameAgainKeepsOneElementWithTheNewValueAtTheEnd)
{
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteInt("a", 1));
    ASSERT_TRUE(object.WriteInt("b", 2));
    // The old element of a is removed and the new one added last, so b now comes first. A name
    // does not keep its place when it is written again.
    ASSERT_TRUE(object.WriteInt("a", 3));
    EXPECT_EQ(PresetText("<b>2</b><a>3</a>"), Printed(object));
}

TEST(CXmlDataObject, KeepsWhiteSpaceAroundTextsButReadsBlankTextsAsEmpty)
{
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteString("padded", "  x  y  "));
    // Spaces alone do not survive the load as a text, whereas spaces around or between other
    // characters do.
    ASSERT_TRUE(object.WriteString("blank", "   "));
    const std::string text = Printed(object);
    CXmlDataObject loaded("Preset", 0);
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));
    char* read = nullptr;
    ASSERT_TRUE(loaded.ReadString("padded", read));
    EXPECT_EQ("  x  y  ", TakeText(read));
    // Reading still succeeds: a blank text counts as present and empty, not as missing.
    ASSERT_TRUE(loaded.ReadString("blank", read));
    EXPECT_EQ("", TakeText(read));
}

TEST(CXmlDataObject, AnEmptyDataValueReadsBackAsNoBytesBeforeAndAfterASave)
{
    CXmlDataObject object("Preset", 0);
    // A null pointer is accepted together with size 0.
    ASSERT_TRUE(object.WriteData("d", nullptr, 0));
    char* data = reinterpret_cast<char*>(&object); // anything but null
    int size = -1;
    ASSERT_TRUE(object.ReadData("d", data, size));
    EXPECT_EQ(0, size);
    // Before a save the pointer itself is not checked, only the size. delete[] copes with null as
    // well as with an array of no bytes.
    delete[] data;

    const std::string text = Printed(object);
    CXmlDataObject loaded("Preset", 0);
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));
    // Back to an impossible size, so that the 0 below must come from the second read.
    size = -1;
    ASSERT_TRUE(loaded.ReadData("d", data, size));
    EXPECT_EQ(0, size);
    EXPECT_EQ(nullptr, data);
}

TEST(CXmlDataObject, ModeOneFindsValuesByNameWhateverTheirTag)
{
    CXmlDataObject object("Preset", 1);
    // The value is stored under a STRING tag, but ReadInt looks for the name attribute and then
    // parses the text, so it still finds 42.
    ASSERT_TRUE(object.WriteString("n", "42"));
    int value = 0;
    EXPECT_TRUE(object.ReadInt("n", value));
    EXPECT_EQ(42, value);
}

TEST(CXmlDataObject, LoadsADocumentWhateverItsRootNameAndKeepsItsShape)
{
    const std::string text = "<Other><a>5</a></Other>";
    CXmlDataObject object("Preset", 0);
    // The loaded root replaces "Preset", and its name is not checked against the one given to the
    // constructor.
    ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
    int value = 0;
    EXPECT_TRUE(object.ReadInt("a", value));
    EXPECT_EQ(5, value);
    EXPECT_EQ(text, Printed(object)); // no declaration was added
}

TEST(CXmlDataObject, LoadFromStringReadsOnlyTheGivenBytesUpToTheEndOfTheRoot)
{
    const std::string full = "<r><a>1</a></r><b>2</b>";
    // An exact-size buffer without a terminator: reading past it would be caught.
    std::unique_ptr<char[]> bytes(new char[full.size()]);
    std::memcpy(bytes.get(), full.data(), full.size());

    CXmlDataObject object("Preset", 0);
    // Loading ends with </r>, so the <b> element after the root is dropped without an error.
    ASSERT_TRUE(object.LoadFromString(bytes.get(), static_cast<int>(full.size())));
    EXPECT_EQ("<r><a>1</a></r>", Printed(object));

    CXmlDataObject cut("Preset", 0);
    EXPECT_FALSE(cut.LoadFromString(bytes.get(), 10)); // "<r><a>1</a"
    // A length of zero and a null pointer are refused like the cut text above, and after all three
    // the document is still the empty root.
    EXPECT_FALSE(cut.LoadFromString(bytes.get(), 0));
    EXPECT_FALSE(cut.LoadFromString(nullptr, 5));
    EXPECT_EQ(PresetText(""), Printed(cut));
}

TEST(CXmlDataObject, SavesTheByteOrderMarkAgainOnlyWhenTheLoadedTextHadOne)
{
    TempFolder folder;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><r />";
    // Both rounds save to the same path, first with the mark and then without, so the second save
    // must also replace the three bytes at the start.
    for (const std::string& prefix : {bom, std::string()})
    {
        SCOPED_TRACE(prefix.size());
        const std::string text = prefix + body;
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.LoadFromString(text.c_str(), static_cast<int>(text.size())));
        const std::string path = folder.File("bom.xml");
        ASSERT_TRUE(object.SaveToFile(path.c_str()));
        EXPECT_EQ(prefix + "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<r />\n", ReadFileBytes(path));
    }
}

// A load that fails must leave the object as it was: its values still read.
TEST(CXmlDataObject, AFailedLoadKeepsTheEarlierDocument)
{
    TempFolder folder;
    // Each text goes through both LoadFromString and LoadFromFile, since both must refuse it
    // without touching the document.
    const char* malformed[] = {
        "<r><a>1</r>",             // mismatched end tag
        "<r><a>1</a>",             // root never closed
        "<r><a x='1' x='2'/></r>", // duplicate attribute
        "<r><a>&#x41</a></r>",     // unterminated reference
        "",                        // empty
        "   ",                     // no element
        "just text",               // no element
    };
    // This name is not created anywhere in the test, so loading it fails at opening the file
    // rather than at parsing.
    const std::string missing = folder.File("missing.xml");
    for (const char* text : malformed)
    {
        SCOPED_TRACE(text);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.WriteInt("kept", 9));
        // The whole printed document is kept, so a leftover from a half-finished load would show
        // up as well, not just a lost value.
        const std::string before = Printed(object);

        EXPECT_FALSE(object.LoadFromString(text, static_cast<int>(std::strlen(text))));
        const std::string path = folder.File("bad.xml");
        WriteFileBytes(path, text);
        EXPECT_FALSE(object.LoadFromFile(path.c_str()));
        EXPECT_FALSE(object.LoadFromFile(missing.c_str()));

        EXPECT_EQ(before, Printed(object));
        int value = 0;
        EXPECT_TRUE(object.ReadInt("kept", value));
        EXPECT_EQ(9, value);
        // The kept document must also still accept new values.
        EXPECT_TRUE(object.WriteInt("more", 1));
    }
}

TEST(CXmlDataObject, NumericReadsFailForTextsThatAreNotNumbersAndKeepTheOutput)
{
    struct Case
    {
        const char* text;
        // floatOk serves both the float and the double read, which are expected to agree on each
        // text.
        bool boolOk, intOk, floatOk;
    };
    // The whole text must be a number, apart from spaces around it: " 1 " passes, "12abc" and "1
    // 2" do not. 99999999999 is too large for an int but fine as a float, and 1e999 is too large
    // even for a double. Hexadecimal is refused. As a bool, 1 is accepted while 2 and -7 are not.
    const Case cases[] = {
        {"abc", false, false, false},  {"12abc", false, false, false},      {"1.5", false, false, true},
        {"2", false, true, true},      {"99999999999", false, false, true}, {"1e999", false, false, false},
        {"0x10", false, false, false}, {" 1 ", true, true, true},           {"-7", false, true, true},
        {"1 2", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.WriteString("v", c.text));
        bool b = false;
        // 11 is none of the numbers in the table, so an output that a failed read changed can be
        // told apart.
        int i = 11;
        float f = 11.0f;
        double d = 11.0;
        EXPECT_EQ(c.boolOk, object.ReadBool("v", b));
        EXPECT_EQ(c.intOk, object.ReadInt("v", i));
        EXPECT_EQ(c.floatOk, object.ReadFloat("v", f));
        EXPECT_EQ(c.floatOk, object.ReadDouble("v", d));
        if (!c.boolOk)
        {
            EXPECT_FALSE(b);
        }
        if (!c.intOk)
        {
            EXPECT_EQ(11, i);
        }
        if (!c.floatOk)
        {
            EXPECT_EQ(11.0f, f);
            EXPECT_EQ(11.0, d);
        }
    }
}

TEST(CXmlDataObject, ReadsOfMissingOrTextlessValuesFail)
{
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteString("empty", ""));
    CInner inner;
    ASSERT_TRUE(object.WriteObject("nested", inner));
    int i = 4;
    char* text = nullptr;
    char* data = nullptr;
    int size = 4;
    EXPECT_FALSE(object.ReadInt("absent", i));
    EXPECT_FALSE(object.ReadString("absent", text));
    EXPECT_FALSE(object.ReadData("absent", data, size));
    EXPECT_FALSE(object.ReadObject("absent", inner));
    // The element exists but its text is empty, which is not a number. The nested object below has
    // child elements in place of a text.
    EXPECT_FALSE(object.ReadInt("empty", i));
    EXPECT_FALSE(object.ReadInt("nested", i));
    EXPECT_FALSE(object.ReadData("nested", data, size)); // holds elements, not Base64
    // After all the failed reads, the outputs still hold their start values and no array was
    // handed out.
    EXPECT_EQ(4, i);
    EXPECT_EQ(4, size);
    EXPECT_EQ(nullptr, data);
}

TEST(CXmlDataObject, ReadDataFailsForTextsThatAreNotBase64)
{
    // "AP8" and "AP8Q=" are not a multiple of four characters long. Others have "=" too early, too
    // often or with more data behind it, and "*" and a space inside are not Base64 characters.
    const char* texts[] = {"AP8", "AP8Q=", "A===", "=AAA", "AA=A", "AA==AAAA", "AP*Q", "AP 8Q", "hello"};
    for (int mode = 0; mode <= 2; ++mode)
    {
        for (const char* text : texts)
        {
            SCOPED_TRACE(std::to_string(mode) + ": " + text);
            CXmlDataObject object("Preset", mode);
            // Plants the bad text as a string. The data read finds it in each mode, because in
            // mode 1 the lookup goes by name and not by tag.
            ASSERT_TRUE(object.WriteString("v", text));
            char* data = nullptr;
            int size = 3;
            EXPECT_FALSE(object.ReadData("v", data, size));
            EXPECT_EQ(nullptr, data);
            // A failed read leaves the size as it was and hands out no array, so there is nothing
            // to free.
            EXPECT_EQ(3, size);
        }
    }
}

TEST(CXmlDataObject, RefusesNamesThatWouldNotReadBackAndKeepsTheDocument)
{
    // In modes 0 and 2 the name itself becomes an element or attribute name, so it must be a valid
    // XML name. Mode 1 is left out because there the name is an attribute value, which may hold
    // other characters.
    const char* names[] = {"1b", "a b", "", "a<b", "-x", "a/b", ".x", ":x", "a&b", "a\"b", "a=b"};
    CInner inner;
    for (int mode : {0, 2})
    {
        for (const char* name : names)
        {
            SCOPED_TRACE(std::to_string(mode) + ": '" + name + "'");
            CXmlDataObject object("Preset", mode);
            ASSERT_TRUE(object.WriteInt("kept", 1));
            const std::string before = Printed(object);
            EXPECT_FALSE(object.WriteBool(name, true));
            EXPECT_FALSE(object.WriteInt(name, 1));
            EXPECT_FALSE(object.WriteFloat(name, 1.0f));
            EXPECT_FALSE(object.WriteDouble(name, 1.0));
            EXPECT_FALSE(object.WriteString(name, "x"));
            EXPECT_FALSE(object.WriteData(name, "x", 1));
            EXPECT_FALSE(object.WriteObject(name, inner));
            // One comparison after seven refused writes: none of them may leave an empty or
            // partial element behind.
            EXPECT_EQ(before, Printed(object));
        }
    }
    CXmlDataObject object("Preset", 0);
    EXPECT_FALSE(object.WriteInt(nullptr, 1));
}

TEST(CXmlDataObject, NamesThatAreAcceptedReadBackAfterASave)
{
    struct Case
    {
        int mode;
        const char* name;
    };
    // In mode 1 even an empty name or one with markup, quotes or a tab works, because it is
    // escaped like other attribute values. Mode 0 also takes letters beyond ASCII, here as UTF-8.
    const Case cases[] = {
        {0, "_x"}, {0, "a.b-c:d"},  {0, "ItemCount"}, {0, "x0"}, {0, "\xC3\xA9t\xC3\xA9"}, {2, "_x"}, {2, "a.b-c:d"},
        {1, ""},   {1, "1 b<&\"'"}, {1, "tab\there"}, {1, "x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + ": '" + c.name + "'");
        CXmlDataObject object("Preset", c.mode);
        ASSERT_TRUE(object.WriteInt(c.name, 17));
        const std::string text = Printed(object);
        CXmlDataObject loaded("Preset", c.mode);
        ASSERT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));
        int value = 0;
        EXPECT_TRUE(loaded.ReadInt(c.name, value));
        EXPECT_EQ(17, value);
    }
}

TEST(CXmlDataObject, SaveToFileReportsFilesThatCannotBeCreatedOrWritten)
{
    TempFolder folder;
    CXmlDataObject object("Preset", 0);
    ASSERT_TRUE(object.WriteString("v", std::string(10000, 'x').c_str()));
    EXPECT_FALSE(object.SaveToFile(folder.File("no-such-folder/file.xml").c_str()));
    // On Linux this device opens like an ordinary file, but writing to it fails as if the disk
    // were full. An error after a successful open must therefore be reported too.
    EXPECT_FALSE(object.SaveToFile("/dev/full"));
    EXPECT_TRUE(object.SaveToFile(folder.File("ok.xml").c_str()));
}

TEST(CXmlDataObject, HasValueRemoveValueAndClearFollowTheMode)
{
    CInner inner;
    CXmlDataObject attributes("Preset", 2);
    ASSERT_TRUE(attributes.WriteInt("a", 1));
    ASSERT_TRUE(attributes.WriteObject("o", inner));
    EXPECT_TRUE(attributes.HasValue("a"));
    EXPECT_TRUE(attributes.HasValue("o"));
    // count belongs to the nested object o. The lookup covers the object's own values and does not
    // descend.
    EXPECT_FALSE(attributes.HasValue("count"));
    EXPECT_TRUE(attributes.RemoveValue("a"));
    EXPECT_FALSE(attributes.HasValue("a"));
    // Removing a name that does not exist counts as success.
    EXPECT_TRUE(attributes.RemoveValue("absent"));
    ASSERT_TRUE(attributes.WriteInt("b", 2));
    // Clear drops attributes and child elements alike, but the root element stays.
    attributes.Clear();
    EXPECT_EQ(PresetText(""), Printed(attributes));

    CXmlDataObject typed("Preset", 1);
    ASSERT_TRUE(typed.WriteInt("a", 1));
    ASSERT_TRUE(typed.WriteString("b", "x"));
    EXPECT_TRUE(typed.HasValue("b"));
    // In mode 1 the tag tells the type, so it must not be taken for the name of a value.
    EXPECT_FALSE(typed.HasValue("STRING"));
    EXPECT_TRUE(typed.RemoveValue("a"));
    EXPECT_EQ(PresetText("<STRING name=\"b\">x</STRING>"), Printed(typed));
}

TEST(CXmlDataObject, ARootNameThatIsNotAnXmlNameGivesAnObjectOnWhichEverythingFails)
{
    CXmlDataObject object("1 bad", 0);
    int value = 0;
    char* text = nullptr;
    EXPECT_FALSE(object.WriteInt("a", 1));
    EXPECT_FALSE(object.ReadInt("a", value));
    EXPECT_FALSE(object.HasValue("a"));
    // On an object with a document, removing an absent name succeeds. Here it fails because there
    // is no document to remove from.
    EXPECT_FALSE(object.RemoveValue("a"));
    EXPECT_FALSE(object.SaveToString(text));
    EXPECT_EQ(nullptr, text);

    const std::string good = "<r><a>3</a></r>";
    // A successful load supplies the missing document, with a root of its own, and the object
    // works from then on.
    ASSERT_TRUE(object.LoadFromString(good.c_str(), static_cast<int>(good.size())));
    EXPECT_TRUE(object.ReadInt("a", value));
    EXPECT_EQ(3, value);
}

// TinyXML parses recursively: a hostile text nested deeply enough would exhaust the stack.
TEST(CXmlDataObject, RefusesTextsNestedDeeperThanTheLimitAndKeepsTheDocument)
{
    // Puts all opening tags before all closing ones: nested("<a>", 2, "</a>") gives
    // <a><a></a></a>. With an empty string for one side it just repeats the other.
    auto nested = [](const std::string& open, int levels, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += open;
        for (int i = 0; i < levels; ++i)
            text += close;
        return text;
    };
    struct Case
    {
        const char* label;
        std::string text;
        bool loads;
    };
    // The root counts as a level, so a text of exactly this many nested elements still loads and
    // one more is refused.
    const int limit = CXmlBaseDataObject::MaxDepth;
    // The last case has as many elements as the deep ones but just two levels, which shows that
    // depth is limited and not size.
    const Case cases[] = {
        {"at the limit", nested("<a>", limit, "</a>"), true},
        {"one above the limit", nested("<a>", limit + 1, "</a>"), false},
        {"very deep", nested("<a>", 200000, "</a>"), false},
        {"very deep with attributes", nested("<a x='1'>", 200000, "</a>"), false},
        // The stream input ends a tag at the first ">", the parser skips quoted values: hide
        // the nesting inside a quote for one of them.
        {"hidden in a quote", "<r x=\"" + nested("<a>", 200000, "") + "\">" + nested("", 200000, "</a>"), false},
        {"hidden behind a stray quote", "<r \">" + nested("<a>", 200000, "</a>") + "</r>", false},
        {"wide but shallow", "<r>" + nested("<a/>", 200000, "") + "</r>", true},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.WriteInt("kept", 9));
        EXPECT_EQ(c.loads, object.LoadFromString(c.text.c_str(), static_cast<int>(c.text.size())));
        // Loading from a file is checked on its own object, so the depth limit has to hold on that
        // path as well.
        CXmlDataObject fromFile("Preset", 0);
        ASSERT_TRUE(fromFile.WriteInt("kept", 9));
        const std::string path = folder.File("deep.xml");
        WriteFileBytes(path, c.text);
        EXPECT_EQ(c.loads, fromFile.LoadFromFile(path.c_str()));
        if (!c.loads)
        {
            int value = 0;
            EXPECT_TRUE(object.ReadInt("kept", value));
            EXPECT_TRUE(fromFile.ReadInt("kept", value));
            EXPECT_EQ(PresetText("<kept>9</kept>"), Printed(fromFile));
        }
    }
}

TEST(CXmlDataObject, WriteObjectRefusesToNestDeeperThanTheLimit)
{
    // Nests itself `levels` times below the stream it is written into.
    struct CChain : ISerializable
    {
        int levels = 0;
        // Each call writes one element "n" and lets the next link fill it, until levels reaches 0
        // and the int is written. A refusal at the bottom comes back up as the result of each
        // WriteObject.
        bool Serialize(IWriteDataStream& stream) const override
        {
            if (levels == 0)
                return stream.WriteInt("leaf", 1);
            CChain next;
            next.levels = levels - 1;
            return stream.WriteObject("n", next);
        }
        bool Deserialize(const IReadDataStream&) override { return true; }
    };
    CChain fits;
    fits.levels = CXmlBaseDataObject::MaxDepth - 2; // the root, the chain and the leaf fill it
    CChain tooDeep;
    // One link more puts the leaf one level below the limit, so the write has to be refused.
    tooDeep.levels = CXmlBaseDataObject::MaxDepth - 1;

    CXmlDataObject object("Preset", 0);
    EXPECT_TRUE(fits.Serialize(object));
    const std::string text = Printed(object);
    CXmlDataObject loaded("Preset", 0);
    // The limits for writing and loading must agree, or an object could save a document that it
    // cannot load again.
    EXPECT_TRUE(loaded.LoadFromString(text.c_str(), static_cast<int>(text.size())));

    CXmlDataObject deeper("Preset", 0);
    EXPECT_FALSE(tooDeep.Serialize(deeper));
}

TEST(CXmlDataObject, LoadFromFileFailsForAFolder)
{
    TempFolder folder;
    CXmlDataObject object("Preset", 0);
    // On Linux a folder can be opened for reading and gives an error only when it is read, so a
    // successful open is not enough to go on.
    EXPECT_FALSE(object.LoadFromFile(folder.File("").c_str()));
    EXPECT_FALSE(object.LoadFromFile(nullptr));
    EXPECT_EQ(PresetText(""), Printed(object));
}

// Texts on which TinyXML's stream input would never return (a NUL byte) or abort the process
// (an end tag running into a CDATA opening): the load ends the text at the NUL or refuses it.
TEST(CXmlDataObject, LoadFromStringEndsTheTextAtANulByteAndRefusesAnEndTagRunningIntoCData)
{
    using namespace std::string_literals;
    struct SCase
    {
        std::string text;
        bool loads;
        const char* printed; // after the load, when it succeeds
    };
    // The s suffix makes std::string literals that keep the NUL bytes, where a plain literal would
    // end at the first one. A NUL after the root does no harm, but inside it the rest is cut off:
    // "<r>\0..." leaves an unclosed <r>. CDATA in an ordinary place loads and prints unchanged.
    const SCase cases[] = {
        {"<r><a>1</a></r>\0"s, true, "<r><a>1</a></r>"},
        {"<a><b><c\0\0\0\0></c></b></a>"s, false, nullptr},
        {"<r>\0<a>1</a></r>"s, false, nullptr},
        {"<r><a>3</a<![CDATA[x]]></r>", false, nullptr},
        {"<r><a>3<\v\v/a<![CDATA[x]]></r>", false, nullptr},
        {"<r><![CDATA[x]]><a>3</a></r>", true, "<r><![CDATA[x]]><a>3</a></r>"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.WriteInt("kept", 9));
        const std::string before = Printed(object);
        // Passing data() with size() hands over the bytes behind a NUL too, so it is the load that
        // has to deal with them.
        EXPECT_EQ(c.loads, object.LoadFromString(c.text.data(), static_cast<int>(c.text.size())));
        // printed is null for the refused texts, so it may be turned into a string only when the
        // load is expected to succeed.
        EXPECT_EQ(c.loads ? std::string(c.printed) : before, Printed(object));
    }
}
