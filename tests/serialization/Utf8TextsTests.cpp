/*
 * Checks that text values are repaired to valid UTF-8 before they are stored, while element names
 * that are not valid are refused. One table of written and expected texts drives both the plain
 * conversion functions and full round trips through a string and a file, so the two cannot drift
 * apart.
 */
#include "serialization/CXmlDataObject.h"
#include "serialization/Utf8Text.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Serialization;
using Orvex::Serialization::Testing::Printed;
using Orvex::Serialization::Testing::TempFolder;

namespace {

// U+FFFD in UTF-8. It must stay defined before kTexts, whose entries are built from it during
// initialisation in order of definition.
const std::string kReplacement = "\xEF\xBF\xBD";

struct SText
{
    const char* label;
    std::string written;
    // One replacement for each bad byte, not for each broken sequence: the two bytes E2 82 give
    // two replacements. Equal to written when the text was already valid.
    std::string stored;
};

// Valid texts are kept byte for byte; every byte that starts no valid sequence becomes U+FFFD.
const SText kTexts[] = {
    {"plain", "Program 1", "Program 1"},
    {"two, three and four bytes", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E",
     "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E"},
    {"the first and the last code point of each length",
     "\x01\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     "\x01\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"FF FE 01", "\xFF\xFE\x01", kReplacement + kReplacement + "\x01"},
    {"a Latin-1 name", "Caf\xE9<&>", "Caf" + kReplacement + "<&>"},
    {"a lone continuation byte", "a\x80z", "a" + kReplacement + "z"},
    {"a sequence cut short", "\xE2\x82", kReplacement + kReplacement},
    {"a sequence cut short by a quote", "\xE2\x82\"x", kReplacement + kReplacement + "\"x"},
    {"an overlong form", "\xC0\xAF", kReplacement + kReplacement},
    {"a surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
    {"above U+10FFFF", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
};

} // namespace

TEST(Utf8Text, ReplacesEveryByteThatStartsNoValidSequence)
{
    for (const SText& t : kTexts)
    {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(t.stored, ReplaceInvalidUtf8(t.written.c_str()));
        EXPECT_EQ(t.written == t.stored, IsValidUtf8(t.written.c_str()));
        // The repaired text is itself valid, so repairing it again has nothing to replace.
        EXPECT_TRUE(IsValidUtf8(t.stored.c_str()));
    }
}

TEST(CXmlDataObject, StoresEveryTextAsUtf8SoThatTheDocumentReadsBack)
{
    TempFolder folder;
    for (int mode : {0, 1, 2})
    {
        for (const SText& t : kTexts)
        {
            SCOPED_TRACE(std::to_string(mode) + ": " + t.label);
            CXmlDataObject object("Preset", mode);
            ASSERT_TRUE(object.WriteString("name", t.written.c_str()));
            // A second value after the text shows that the text does not damage what follows it in
            // the document.
            ASSERT_TRUE(object.WriteInt("after", 3));
            char* text = nullptr;
            ASSERT_TRUE(object.ReadString("name", text));
            EXPECT_EQ(t.stored, text);
            // ReadString hands over an array that the caller releases with delete[].
            delete[] text;

            const std::string printed = Printed(object);
            EXPECT_TRUE(IsValidUtf8(printed.c_str()));
            const std::string file = folder.File("texts.xml");
            ASSERT_TRUE(object.SaveToFile(file.c_str()));
            // The document's root is "Preset", so loading must also work in an object created with
            // another root name.
            CXmlDataObject fromString("Other", mode);
            CXmlDataObject fromFile("Other", mode);
            ASSERT_TRUE(fromString.LoadFromString(printed.data(), int(printed.size()))) << fromString.GetLoadError();
            ASSERT_TRUE(fromFile.LoadFromFile(file.c_str())) << fromFile.GetLoadError();
            for (CXmlDataObject* loaded : {&fromString, &fromFile})
            {
                char* back = nullptr;
                int after = 0;
                ASSERT_TRUE(loaded->ReadString("name", back));
                EXPECT_EQ(t.stored, back);
                delete[] back;
                EXPECT_TRUE(loaded->ReadInt("after", after));
                EXPECT_EQ(3, after);
            }
        }
    }
}

TEST(CXmlDataObject, RefusesNamesThatAreNotUtf8)
{
    for (int mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(CXmlBaseDataObject::IsValidName("a\xFF", mode));
        // C3 starts a two-byte sequence, and here the second byte is missing.
        EXPECT_FALSE(CXmlBaseDataObject::IsValidName("\xC3", mode));
        EXPECT_TRUE(CXmlBaseDataObject::IsValidName("\xC3\xA9t\xC3\xA9", mode));
        CXmlDataObject object("Preset", mode);
        EXPECT_FALSE(object.WriteString("\xE9t\xE9", "x"));
        // A refused write leaves no trace: the output equals that of a fresh object.
        EXPECT_EQ(Printed(CXmlDataObject("Preset", mode)), Printed(object));
    }
}
