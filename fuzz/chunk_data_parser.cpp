// The parameter-values chunk parser. The first input byte chooses the form:
// - even: the rest is a chunk's data, loaded from a chunk of exactly that size. Invariants:
//   nothing past the data is read (AddressSanitizer); a chunk holds at most one record per 8
//   data bytes after the marker (a last 16-bit record may lack its 2 padding bytes); loading
//   it again gives the same records and version;
// - odd: the rest lists records (kind byte, name length byte, name, 8 value bytes) that are
//   written with the writer and read back. Invariant: the written chunk loads, with every
//   record's value found under its name.

#include "FuzzCheck.h"

#include "aaxplugin/AAXExtChunkDataParser.h"
#include "platform/aax/AAX_SPlugInChunk.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using OrvexExt::AAXPlugin::AAXExtChunkDataParser;

namespace {

// A chunk record with room for exactly `size` data bytes.
std::vector<std::uint8_t> MakeChunk(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(AAX_kPlugInChunkHeaderSize + size, 0);
    AAX_SPlugInChunk& chunk = *reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk.fSize = static_cast<int32_t>(size);
    chunk.fVersion = 3;
    if (size > 0)
        std::memcpy(bytes.data() + AAX_kPlugInChunkHeaderSize, data, size);
    return bytes;
}

void LoadArbitrary(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes = MakeChunk(data, size);
    const AAX_SPlugInChunk& chunk = *reinterpret_cast<const AAX_SPlugInChunk*>(bytes.data());
    AAXExtChunkDataParser parser;
    const bool loaded = parser.LoadChunk(chunk);
    const int count = parser.GetCount();
    ORVEX_FUZZ_CHECK(count >= 0 && (size < 4 ? count == 0 : static_cast<std::size_t>(count) <= (size - 2) / 8));
    AAXExtChunkDataParser again;
    again.AddInt32("earlier", 1);
    ORVEX_FUZZ_CHECK(again.LoadChunk(chunk) == loaded);
    ORVEX_FUZZ_CHECK(again.GetCount() == count);
    if (loaded)
        ORVEX_FUZZ_CHECK(parser.GetVersion() == chunk.fVersion && again.GetVersion() == chunk.fVersion);
}

void WriteAndRead(const std::uint8_t* data, std::size_t size)
{
    struct SRecord
    {
        bool isDouble;
        std::string name;
        std::uint64_t bits;
    };
    std::vector<SRecord> records;
    std::set<std::string> names;
    std::size_t at = 0;
    while (at + 2 <= size)
    {
        const bool isDouble = (data[at] & 1) != 0;
        const std::size_t length = data[at + 1] % 200;
        at += 2;
        if (at + length + 8 > size)
            break;
        std::string name(reinterpret_cast<const char*>(data + at), length);
        name = name.substr(0, name.find('\0'));
        at += length;
        std::uint64_t bits = 0;
        std::memcpy(&bits, data + at, 8);
        at += 8;
        if (!name.empty() && names.insert(name).second)
            records.push_back({isDouble, name, bits});
    }

    AAXExtChunkDataParser writer;
    for (const SRecord& record : records)
    {
        if (record.isDouble)
        {
            double value = 0.0;
            std::memcpy(&value, &record.bits, 8);
            writer.AddDouble(record.name.c_str(), value);
        }
        else
        {
            writer.AddInt32(record.name.c_str(), static_cast<int32_t>(record.bits));
        }
    }
    const int32_t dataSize = writer.GetChunkDataSize();
    ORVEX_FUZZ_CHECK(dataSize >= 4);
    std::vector<std::uint8_t> bytes(AAX_kPlugInChunkHeaderSize + static_cast<std::size_t>(dataSize), 0);
    AAX_SPlugInChunk& chunk = *reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk.fVersion = 2;
    ORVEX_FUZZ_CHECK(writer.GetChunkData(chunk) == 0 && chunk.fSize == dataSize);

    AAXExtChunkDataParser reader;
    ORVEX_FUZZ_CHECK(reader.LoadChunk(chunk));
    ORVEX_FUZZ_CHECK(reader.GetCount() == static_cast<int>(records.size()));
    for (const SRecord& record : records)
    {
        if (record.isDouble)
        {
            double expected = 0.0, value = 0.0;
            std::memcpy(&expected, &record.bits, 8);
            ORVEX_FUZZ_CHECK(reader.GetDoubleValue(record.name.c_str(), &value));
            ORVEX_FUZZ_CHECK(std::memcmp(&value, &expected, 8) == 0 || (std::isnan(value) && std::isnan(expected)));
            int32_t untouched = 77;
            ORVEX_FUZZ_CHECK(!reader.GetInt32Value(record.name.c_str(), &untouched) && untouched == 77);
        }
        else
        {
            int32_t value = 0;
            ORVEX_FUZZ_CHECK(reader.GetInt32Value(record.name.c_str(), &value));
            ORVEX_FUZZ_CHECK(value == static_cast<int32_t>(record.bits));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 65536)
        return 0;
    if ((data[0] & 1) == 0)
        LoadArbitrary(data + 1, size - 1);
    else
        WriteAndRead(data + 1, size - 1);
    return 0;
}
