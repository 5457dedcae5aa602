/*
 * Feeds oversized, misleading and plain texts to CXmlDataObject and checks what it refuses, what
 * it keeps and what the work costs. Cost is taken in two ways: a counting stream placed between a
 * reader and the loaded document, and the growth of the time from size n to 8n. The texts about
 * tag splitting also go straight to TinyXML, so that a refusal is held against what the library
 * itself builds. The last test runs one sequence of edits on a short and a long document and
 * expects the same answers.
 */
#include "core/CNamedAttributes.h"
#include "serialization/CMemDataObject.h"
#include "serialization/CSerializableNamedAttributes.h"
#include "serialization/CXmlDataObject.h"
#include "XmlTestSupport.h"
#include "tests/support/WorkCost.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>

using namespace Orvex::Serialization;
using Orvex::Serialization::Testing::PresetText;
using Orvex::Serialization::Testing::Printed;
using Orvex::Serialization::Testing::TempFolder;

namespace {

// Forwards the reads to a stream and counts them.
class CCountingReadStream : public IReadDataStream
{
public:
    explicit CCountingReadStream(const IReadDataStream& stream) : m_stream(stream) {}
    // The comma operator counts first and then returns the result of the stream, so a read that
    // fails is counted too.
    bool ReadBool(const char* name, bool& value) const override { return ++reads, m_stream.ReadBool(name, value); }
    bool ReadInt(const char* name, int& value) const override { return ++reads, m_stream.ReadInt(name, value); }
    bool ReadFloat(const char* name, float& value) const override { return ++reads, m_stream.ReadFloat(name, value); }
    bool ReadDouble(const char* name, double& value) const override
    {
        return ++reads, m_stream.ReadDouble(name, value);
    }
    bool ReadString(const char* name, char*& value) const override
    {
        return ++reads, m_stream.ReadString(name, value);
    }
    bool ReadData(const char* name, char*& data, int& size) const override
    {
        return ++reads, m_stream.ReadData(name, data, size);
    }
    bool ReadObject(const char* name, IDeSerialize& object) const override
    {
        // An object counts as one read. The wrapped stream knows nothing of this wrapper, so what
        // the object reads inside itself is not added.
        return ++reads, m_stream.ReadObject(name, object);
    }
    mutable int reads = 0;

private:
    const IReadDataStream& m_stream;
};

std::string ManyAttributes(int count)
{
    // The index keeps the names distinct: a count of 2 gives a0 and a1. A test below cuts this
    // text by fixed lengths, so its start and end must keep their form.
    std::string text = "<Preset";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text + " />";
}

// A memory object of `count` int items, as its own serialization prints it.
std::string MemoryObjectText(int count)
{
    CMemDataObject memory;
    for (int i = 0; i < count; ++i)
        memory.WriteInt(("v" + std::to_string(i)).c_str(), i);
    CXmlDataObject object("Preset", 0);
    memory.Serialize(object);
    return Printed(object);
}

} // namespace

// The bound on the reads ties the work to the items present, not to the number that the document
// claims: a claim of 1048576 items with none there may cost at most 3 reads.
TEST(HostileInputs, EachReaderRefusesOrReadsItsInputAskingOnlyForWhatItHolds)
{
    struct Case
    {
        const char* label;
        std::string text;
        // Runs the reader over the loaded document, when the load is to succeed.
        std::function<bool(const IReadDataStream&)> read;
        bool loads;
        bool reads;
        const char* error; // part of the load's error, when it is to fail
        // For items that are present the bound is one read for the count and two per item: 8,000
        // items allow 1 + 2 * 8000 = 16001.
        int mostReads;     // the reads the reader may ask of the document
    };
    const Case cases[] = {
        {"160 KB of '<' after a start tag", "<Preset>" + std::string(160000, '<'), nullptr, false, false, "", 0},
        {"1 MB of '<' and blanks after a start tag", "<Preset>" + std::string(1000000, '<') + " /", nullptr, false,
         false, "", 0},
        {"one element with 80,000 attributes", ManyAttributes(80000), nullptr, false, false, "256 attributes", 0},
        {"a text one byte above the cap", std::string(CXmlDataObject::MaxTextBytes + 1, ' '), nullptr, false, false,
         "16777216 bytes", 0},
        // The count, then the first item that is not there ends the list.
        {"a memory object claiming 2^20 items and holding none", PresetText("<ItemsCount>1048576</ItemsCount>"),
         [](const IReadDataStream& stream) { return CMemDataObject().Deserialize(stream); }, true, false, nullptr,
         3},
        {"a named-attribute set claiming 2^20 items and holding none", PresetText("<count>1048576</count>"),
         [](const IReadDataStream& stream) {
             Orvex::Containers::CNamedAttributes attributes;
             return CSerializableNamedAttributes(attributes).Deserialize(stream);
         },
         true, false, nullptr, 3},
        {"a memory object of 8,000 items", MemoryObjectText(8000),
         [](const IReadDataStream& stream) {
             CMemDataObject memory;
             int last = -1;
             return memory.Deserialize(stream) && memory.ReadInt("v7999", last) && last == 7999;
         },
         true, true, nullptr, 1 + 2 * 8000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        const bool loaded = object.LoadFromString(c.text.data(), int(c.text.size()));
        ASSERT_EQ(c.loads, loaded) << object.GetLoadError();
        if (!c.loads)
        {
            EXPECT_NE(std::string(object.GetLoadError()).find(c.error), std::string::npos) << object.GetLoadError();
            // A refused text has a null reader in the table, and calling an empty std::function
            // throws, so the case ends here.
            continue;
        }
        CCountingReadStream counting(object);
        EXPECT_EQ(c.reads, c.read(counting));
        EXPECT_LE(counting.reads, c.mostReads);
    }
}

// Eight times the input costs about eight times the processor time of a linear reader; the
// quadratic and exponential readers these inputs were written against took 64 times and more.
TEST(HostileInputs, EachReaderCostsTimeLinearInItsInput)
{
    struct Case
    {
        const char* label;
        std::function<std::string(int)> text; // an input of size n
        int n;
        // Runs the reader over the loaded document, or null for the load alone.
        std::function<void(const CXmlDataObject&)> read;
    };
    // Eight times each size gives the size of the same input in the test above: 20000 becomes
    // 160000, 125000 becomes 1000000, 10000 becomes 80000 and 1000 becomes 8000.
    const Case cases[] = {
        {"'<' after a start tag", [](int n) { return "<Preset>" + std::string(size_t(n), '<'); }, 20000, nullptr},
        {"'<' and blanks after a start tag",
         [](int n) { return "<Preset>" + std::string(size_t(n), '<') + " /"; }, 125000, nullptr},
        {"one element with many attributes", ManyAttributes, 10000, nullptr},
        {"a memory object of many items", MemoryObjectText, 1000,
         [](const CXmlDataObject& object) { EXPECT_TRUE(CMemDataObject().Deserialize(object)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Both texts are built before the measurement, so that making them does not count towards
        // the cost.
        const std::string small = c.text(c.n);
        const std::string large = c.text(8 * c.n);
        const double ratio = Orvex::Testing::GrowthRatio(
            [&](int n) {
                // Any size other than c.n selects the large text, so the callback fits only the
                // two sizes n and 8n.
                const std::string& text = n == c.n ? small : large;
                CXmlDataObject object("Preset", 0);
                const bool loaded = object.LoadFromString(text.data(), int(text.size()));
                if (c.read)
                    c.read(object);
                else
                    EXPECT_FALSE(loaded);
            },
            c.n);
        EXPECT_LT(ratio, Orvex::Testing::kLinearGrowthBound) << "the cost at " << 8 * c.n << " over that at " << c.n;
    }
}

// The most attributes of one element in TinyXML's own reading of the text, as the loads
// hand it to TinyXML.
size_t MostAttributesTinyXmlBuilds(const std::string& text)
{
    TiXmlDocument document;
    std::istringstream in(text);
    in >> document;
    size_t most = 0;
    // A named std::function lets the lambda call itself through its capture. The walk goes one
    // call deeper per level of nesting.
    std::function<void(const TiXmlNode*)> visit = [&](const TiXmlNode* node) {
        if (const TiXmlElement* element = node->ToElement())
        {
            size_t count = 0;
            for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
                ++count;
            most = std::max(most, count);
        }
        for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
            visit(child);
    };
    visit(&document);
    return most;
}

// TinyXML alone must first build the heavy element, and only then must the load refuse the text.
// Without the first check a refusal would not show that the text hides anything.
TEST(HostileInputs, TextsWhoseTagsTinyXmlWouldSplitOtherwiseAreRefused)
{
    // Each hostile text hides an element of 300 attributes from a count that took its tags
    // at face value: TinyXML itself builds that element.
    const std::string heavy = ManyAttributes(300);
    // The start of the tag takes 7 characters and its end 3, so dropping 10 from the length leaves
    // just the attributes with their leading blank.
    const std::string attributes = heavy.substr(7, heavy.size() - 10); // " a0=\"1\" ... a299=\"1\""
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
    struct Case
    {
        const char* label;
        std::string text;
    };
    // In the first case a count that stops at the first '>' sees one attribute, while TinyXML
    // reads on after the closing quote and finds 301. In the declaration cases the quoted value of
    // version covers the end of the declaration and the start of the comment, so the heavy element
    // is no longer commented out. Under utf-8 the byte 0xE0 announces a three-byte character and
    // takes the next two bytes with it: a quote and a blank, or '<' and '!'.
    const Case cases[] = {
        {"a quoted value running past the first '>'", "<Preset a=\">\"" + attributes + " />"},
        {"a declaration value holding '='", "<?xml foo=\" version=\"?> <!-- \"> " + heavy + " -->"},
        {"a declaration value holding a quote", "<?xml foo=\"x version='a\" ?> <!-- '> " + heavy + " -->"},
        {"a broken UTF-8 sequence swallowing a quote", declaration + "<Preset a=\"\xE0\" > \"" + attributes + " />"},
        {"a broken UTF-8 sequence swallowing a comment's start",
         declaration + "<Preset>\xE0<!--" + heavy + "--></Preset>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_GT(MostAttributesTinyXmlBuilds(c.text), size_t(CXmlDataObject::MaxAttributes));
        CXmlDataObject object("Preset", 0);
        EXPECT_FALSE(object.LoadFromString(c.text.data(), int(c.text.size())));
        // Refused before TinyXML parsed anything: not for what its parse reported.
        const std::string error = object.GetLoadError();
        EXPECT_NE("", error);
        EXPECT_EQ(std::string::npos, error.find("not well-formed")) << error;
        EXPECT_EQ(std::string::npos, error.find("ends before")) << error;
    }
}

// The counterpart of the test above: quotes and angle brackets that leave the split into tags
// clear must not cause a refusal. The last text has 256 attributes, right at the cap.
TEST(HostileInputs, TextsWhoseTagsAreClearStillLoad)
{
    const std::string texts[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset a=\"1\" />",
        "<?XML version='1.0'?><Preset />",
        "<Preset><!-- it's \"a > b\" --><v>it's \"q\" &gt; &apos;</v></Preset>",
        "<Preset><v><![CDATA[<a b=\"'>]]></v></Preset>",
        "<!DOCTYPE x \"><Preset />",
        "<Preset>caf\xE9!</Preset>", // no declaration: TinyXML reads bytes
        "<?xml version=\"1.0\"?><Preset>caf\xC3\xA9 \xF0\x9D\x84\x9E</Preset>",
        ManyAttributes(256),
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.substr(0, 60));
        CXmlDataObject object("Preset", 0);
        EXPECT_TRUE(object.LoadFromString(text.data(), int(text.size()))) << object.GetLoadError();
        EXPECT_STREQ("", object.GetLoadError());
    }
}

// Each path must be refused with its own reason, and the value written before the load must still
// be there, so a failed load may not clear the object.
TEST(HostileInputs, LoadFromFileReadsOnlyRegularFilesWithinTheCap)
{
    TempFolder folder;
    const std::string fifo = folder.File("fifo.xml");
    // Opening a FIFO for reading normally blocks until a writer opens it, and none does here, so a
    // load that simply opened the path would hang the test.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string big = folder.File("big.xml");
    {
        std::FILE* file = std::fopen(big.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        // Sixteen blocks of 1048576 blanks make 16777216 bytes, the cap itself; the 10 bytes of
        // the element then bring the file to 16777226.
        const std::string block(1 << 20, ' ');
        for (int i = 0; i < 16; ++i)
            std::fwrite(block.data(), 1, block.size(), file);
        std::fputs("<Preset />", file);
        std::fclose(file);
    }
    struct Case
    {
        const char* label;
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {"a FIFO, which no writer opens", fifo, "not a regular file"},
        {"a device", "/dev/zero", "not a regular file"},
        {"a file above the cap", big, "16777216 bytes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CXmlDataObject object("Preset", 0);
        ASSERT_TRUE(object.WriteInt("kept", 1));
        EXPECT_FALSE(object.LoadFromFile(c.path.c_str()));
        EXPECT_NE(std::string(object.GetLoadError()).find(c.error), std::string::npos) << object.GetLoadError();
        int kept = 0;
        EXPECT_TRUE(object.ReadInt("kept", kept));
    }
}

// The index that a long search builds must find what a walk over the children finds, also
// after writes and removals through the same object.
TEST(HostileInputs, AnElementWithManyChildrenFindsReplacesAndRemovesAsAFewChildrenDo)
{
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        auto value = [mode](const std::string& name, int v) {
            return mode == 0 ? "<" + name + ">" + std::to_string(v) + "</" + name + ">"
                             : "<INTEGER name=\"" + name + "\">" + std::to_string(v) + "</INTEGER>";
        };
        std::string fillers;
        // The large object gets 40 + 3 + 40 = 83 children against 3 in the small one, and each
        // filler name occurs twice in it.
        for (int i = 0; i < 40; ++i)
            fillers += value("f" + std::to_string(i), 0);
        // The name a occurs twice, with 1 and 3, so the steps depend on which of the two is found
        // and on what a removal leaves.
        const std::string body = value("a", 1) + value("b", 2) + value("a", 3);
        CXmlDataObject small("Preset", mode);
        CXmlDataObject large("Preset", mode);
        const std::string smallText = PresetText(body);
        const std::string largeText = PresetText(fillers + body + fillers);
        ASSERT_TRUE(small.LoadFromString(smallText.data(), int(smallText.size())));
        ASSERT_TRUE(large.LoadFromString(largeText.data(), int(largeText.size())));
        auto read = [](CXmlDataObject& o, const char* name) {
            int v = 0;
            return o.ReadInt(name, v) ? std::to_string(v) : std::string("none");
        };
        // The order matters, as each step works on what the earlier ones left. The steps check
        // only that both objects agree, not which answer is right.
        const std::function<std::string(CXmlDataObject&)> steps[] = {
            [&](CXmlDataObject& o) { return read(o, "a"); },
            [](CXmlDataObject& o) { return o.RemoveValue("a") ? "removed" : "failed"; },
            [&](CXmlDataObject& o) { return read(o, "a"); },
            [](CXmlDataObject& o) { return o.WriteInt("b", 5) ? "written" : "failed"; },
            [&](CXmlDataObject& o) { return read(o, "b"); },
            [](CXmlDataObject& o) {
                o.RemoveValue("a");
                return o.HasValue("a") ? "still" : "gone";
            },
            [](CXmlDataObject& o) { return o.WriteInt("a", 7) ? "written" : "failed"; },
            [&](CXmlDataObject& o) { return read(o, "a"); },
            [](CXmlDataObject& o) { return o.HasValue("c") ? "found" : "none"; },
        };
        for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i](small), steps[i](large));
        }
        EXPECT_EQ("0", read(large, "f39"));
        // The values of the body end in the same order.
        const std::string printed = Printed(large);
        // The value b stood between the two blocks of fillers and is now behind both, so writing
        // over an existing name moves it to the end. The blocks now touch, so both loaded values
        // of a are gone.
        EXPECT_NE(printed.find(fillers + fillers + value("b", 5) + value("a", 7)), std::string::npos) << printed;
    }
}
