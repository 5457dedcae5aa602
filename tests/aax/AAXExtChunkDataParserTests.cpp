/*
 * Pins down the byte layout the chunk parser writes and how it reads such bytes back. CChunkBuffer
 * supplies chunk memory with guard bytes behind the data, and Written runs the writer on it and
 * returns the data part. The tests go from exact bytes through a round trip and lookups to damaged
 * input, where a bad marker empties the list and a bad record ends the parse but keeps the records
 * before it. The last one covers lookup by index.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "aaxplugin/AAXExtChunkDataParser.h"
#include "platform/aax/AAX_SPlugInChunk.h"

using OrvexExt::AAXPlugin::AAXExtChunkDataParser;

namespace {

/// A chunk record with room for a given number of data bytes, as a host allocates it.
class CChunkBuffer
{
public:
    // The 16 extra bytes are a guard filled with 0xEE like the rest. For 4 data bytes, Data()[4]
    // is the first of them and shows whether the writer went too far.
    explicit CChunkBuffer(int32_t dataSize) : m_bytes(AAX_kPlugInChunkHeaderSize + dataSize + 16, 0xEE)
    {
        Chunk().fSize = dataSize;
        Chunk().fVersion = 7;
    }
    /// A chunk holding exactly these data bytes.
    explicit CChunkBuffer(const std::vector<unsigned char>& data) : CChunkBuffer(static_cast<int32_t>(data.size()))
    {
        if (!data.empty())
            std::memcpy(Data(), data.data(), data.size());
    }

    // Views the vector's storage as a chunk record. The vector is not resized after construction,
    // so the reference stays valid as long as the buffer.
    AAX_SPlugInChunk& Chunk() { return *reinterpret_cast<AAX_SPlugInChunk*>(m_bytes.data()); }
    unsigned char* Data() { return m_bytes.data() + AAX_kPlugInChunkHeaderSize; }
    // The length comes from the current fSize, so it follows what the parser has stored there.
    std::vector<unsigned char> DataBytes() { return {Data(), Data() + Chunk().fSize}; }
    /// The byte just behind the data, which the writer must leave alone.
    unsigned char Behind() { return Data()[Chunk().fSize]; }

private:
    std::vector<unsigned char> m_bytes;
};

// Sizes the buffer from GetChunkDataSize, so that method and GetChunkData have to agree on the
// length.
std::vector<unsigned char> Written(const AAXExtChunkDataParser& parser)
{
    CChunkBuffer buffer(parser.GetChunkDataSize());
    const int32_t size = buffer.Chunk().fSize;
    // Spoils the size on purpose: the check below passes only if GetChunkData stores it again.
    buffer.Chunk().fSize = -1;
    EXPECT_EQ(parser.GetChunkData(buffer.Chunk()), 0);
    EXPECT_EQ(buffer.Chunk().fSize, size);
    EXPECT_EQ(buffer.Behind(), 0xEE);
    return buffer.DataBytes();
}

} // namespace

TEST(AAXExtChunkDataParser, WritesRecordsByteForByte)
{
    struct Case
    {
        const char* what;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*fill)(AAXExtChunkDataParser&);
        std::vector<unsigned char> bytes;
    };
    // The data opens with four bytes of 1. Each record is a type letter, an underscore, the name
    // with its NUL padded to a multiple of 4, and the value with its high byte first. For "P1" as
    // an int, "l_P1" and its NUL take 5 bytes, padded to 8; with 4 for the marker and 4 for the
    // value that makes 16.
    const Case cases[] = {
        {"empty list", [](AAXExtChunkDataParser&) {}, {1, 1, 1, 1}},
        {"int P1 = 1",
         [](AAXExtChunkDataParser& p) { p.AddInt32("P1", 1); },
         {1, 1, 1, 1, 'l', '_', 'P', '1', 0, 0, 0, 0, 0, 0, 0, 1}},
        {"double P12 = 1.0",
         [](AAXExtChunkDataParser& p) { p.AddDouble("P12", 1.0); },
         {1, 1, 1, 1, 'd', '_', 'P', '1', '2', 0, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"one-character name needs no padding",
         [](AAXExtChunkDataParser& p) { p.AddInt32("A", -2); },
         {1, 1, 1, 1, 'l', '_', 'A', 0, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"two records back to back",
         [](AAXExtChunkDataParser& p) {
             // This record ends at 4 + 8 + 8 = 20, where the next one starts without a gap. The
             // value 0x01020304 makes the byte order visible as 1, 2, 3, 4.
             p.AddDouble("P1", -0.5);
             p.AddInt32("P2", 0x01020304);
         },
         {1, 1, 1, 1, 'd', '_', 'P', '1', 0, 0, 0, 0, 0xBF, 0xE0, 0, 0,
          0, 0, 0, 0, 'l', '_', 'P', '2', 0, 0, 0, 0, 1,    2,    3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AAXExtChunkDataParser parser;
        c.fill(parser);
        EXPECT_EQ(parser.GetChunkDataSize(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(Written(parser), c.bytes);
    }
}

TEST(AAXExtChunkDataParser, ReadsBackWhatItWroteAndTakesTheVersion)
{
    AAXExtChunkDataParser writer;
    writer.AddDouble("MasterBypassID", 1.0);
    writer.AddDouble("P1", -7.25);
    writer.AddInt32("P2", -123456);
    CChunkBuffer buffer(writer.GetChunkDataSize());
    writer.GetChunkData(buffer.Chunk());
    // Changed after writing, so the 3 read back can only come from the chunk's header field.
    buffer.Chunk().fVersion = 3;

    AAXExtChunkDataParser reader;
    EXPECT_TRUE(reader.LoadChunk(buffer.Chunk()));
    EXPECT_EQ(reader.GetVersion(), 3);
    ASSERT_EQ(reader.GetCount(), 3);
    double d = 0.0;
    int32_t i = 0;
    EXPECT_TRUE(reader.GetDoubleValue("MasterBypassID", &d));
    // Exact comparison is right here, because the eight bytes of the double are stored and
    // restored without rounding.
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(reader.GetDoubleValue("P1", &d));
    EXPECT_EQ(d, -7.25);
    EXPECT_TRUE(reader.GetInt32Value("P2", &i));
    EXPECT_EQ(i, -123456);
}

TEST(AAXExtChunkDataParser, LookupsOfAnotherTypeOrAbsentNamesFailAndLeaveTheOutput)
{
    AAXExtChunkDataParser parser;
    parser.AddInt32("P1", 5);
    parser.AddDouble("P2", 2.0);
    // 42 occurs in no record, so finding it unchanged at the end proves that the failed lookups
    // wrote nothing.
    double d = 42.0;
    int32_t i = 42;
    EXPECT_FALSE(parser.GetDoubleValue("P1", &d));
    EXPECT_FALSE(parser.GetInt32Value("P2", &i));
    EXPECT_FALSE(parser.GetDoubleValue("P3", &d));
    // Names are compared with case: "p2" does not find "P2".
    EXPECT_FALSE(parser.GetDoubleValue("p2", &d));
    EXPECT_EQ(d, 42.0);
    EXPECT_EQ(i, 42);
}

TEST(AAXExtChunkDataParser, FloatAndShortRecordsLoadButNoLookupReturnsThem)
{
    // "f_F" = 1.5f and "s_S" = 0x1234, then "l_L" = 9: the short record's 2 padding bytes
    // must not shift the records behind it.
    const std::vector<unsigned char> data = {1,   1, 1,    1,    'f', '_', 'F', 0,   0x3F, 0xC0, 0, 0, 's', '_',
                                             'S', 0, 0x12, 0x34, 0,   0,   'l', '_', 'L',  0,    0, 0, 0,   9};
    // The short record's name starts at offset 12, its value fills 16 and 17, and padding fills 18
    // and 19. The last record therefore starts at 20, and the 28 bytes are used up exactly.
    CChunkBuffer buffer(data);
    AAXExtChunkDataParser parser;
    EXPECT_TRUE(parser.LoadChunk(buffer.Chunk()));
    // The float and short records count as loaded, although the lookups below refuse them.
    EXPECT_EQ(parser.GetCount(), 3);
    double d = 0.0;
    int32_t i = 0;
    EXPECT_FALSE(parser.GetDoubleValue("F", &d));
    EXPECT_FALSE(parser.GetInt32Value("S", &i));
    EXPECT_TRUE(parser.GetInt32Value("L", &i));
    EXPECT_EQ(i, 9);
}

TEST(AAXExtChunkDataParser, RejectsChunksWithoutTheMarkerOrTooSmall)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> data;
    };
    const Case cases[] = {
        {"wrong marker", {1, 1, 1, 2, 'l', '_', 'P', '1', 0, 0, 0, 0, 0, 0, 0, 1}},
        {"three bytes", {1, 1, 1}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CChunkBuffer buffer(c.data);
        AAXExtChunkDataParser parser;
        // Added before the load to show that a rejected chunk also discards what the parser
        // already held.
        parser.AddInt32("P1", 3);
        EXPECT_FALSE(parser.LoadChunk(buffer.Chunk()));
        EXPECT_EQ(parser.GetCount(), 0);
        int32_t i = 0;
        EXPECT_FALSE(parser.GetInt32Value("P1", &i));
    }
}

TEST(AAXExtChunkDataParser, MalformedRecordsEndTheParseWithinTheData)
{
    // Each chunk is read from a buffer exactly as long as its size, so ASan catches any read
    // past the end. The records before the fault stay.
    const std::vector<unsigned char> good = {1, 1, 1, 1, 'l', '_', 'A', 0, 0, 0, 0, 1};
    struct Case
    {
        const char* what;
        std::vector<unsigned char> tail;
    };
    std::vector<unsigned char> longName = {'l', '_'};
    // 300 characters without a NUL, more than the 255 bytes within which the name has to end.
    longName.insert(longName.end(), 300, 'x');
    // Each tail follows the 12 good bytes. In the first, the name ends at offset 16 and a double
    // needs 8 more bytes, but the data stops at 20.
    const Case cases[] = {
        {"value cut short", {'d', '_', 'B', 0, 0x3F, 0xF0, 0, 0}},
        {"value missing", {'l', '_', 'B', 0}},
        {"name without NUL", {'l', '_', 'B', 'B'}},
        {"name without NUL within 255 bytes", longName},
        {"unknown prefix letter", {'x', '_', 'B', 0, 0, 0, 0, 1}},
        {"name shorter than its prefix", {'l', 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> data = good;
        data.insert(data.end(), c.tail.begin(), c.tail.end());
        // CChunkBuffer is not used here, because its spare bytes would hide a read just past the
        // end.
        std::vector<unsigned char> exact(AAX_kPlugInChunkHeaderSize + data.size());
        std::memcpy(exact.data() + AAX_kPlugInChunkHeaderSize, data.data(), data.size());
        AAX_SPlugInChunk* chunk = reinterpret_cast<AAX_SPlugInChunk*>(exact.data());
        chunk->fSize = static_cast<int32_t>(data.size());
        chunk->fVersion = -1;

        AAXExtChunkDataParser parser;
        // The result is false even though one record was loaded, so false does not mean an empty
        // list.
        EXPECT_FALSE(parser.LoadChunk(*chunk));
        EXPECT_EQ(parser.GetCount(), 1);
        int32_t i = 0;
        EXPECT_TRUE(parser.GetInt32Value("A", &i));
        EXPECT_EQ(i, 1);
    }
}

TEST(AAXExtChunkDataParser, FindNameHitsInWrittenOrderAndWrapsAround)
{
    AAXExtChunkDataParser parser;
    parser.AddInt32("P0", 0);
    parser.AddInt32("P1", 1);
    parser.AddInt32("P2", 2);
    EXPECT_EQ(parser.FindName("P0"), 0);
    EXPECT_EQ(parser.FindName("P1"), 1);
    EXPECT_EQ(parser.FindName("P2"), 2);
    // The index found before was 2, so this hit lies behind it and needs the search to start over
    // from the front.
    EXPECT_EQ(parser.FindName("P1"), 1);
    EXPECT_EQ(parser.FindName("P0"), 0);
    EXPECT_EQ(parser.FindName("P9"), -1);
    // A miss must not spoil the next search.
    EXPECT_EQ(parser.FindName("P2"), 2);
    parser.Clear();
    EXPECT_EQ(parser.FindName("P0"), -1);
    // No chunk was loaded in this test, so -1 stands for having no version.
    EXPECT_EQ(parser.GetVersion(), -1);
}
