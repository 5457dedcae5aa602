// SetChunk of both chunks (the parameter values and the instance state) on a live instance,
// through the host library. The first input byte chooses the chunk, the rest is its data.
// Invariants: a refused chunk leaves both saved chunks exactly as they were; an accepted one
// gives a state whose text is valid UTF-8 and that saves, loads back and saves again to the
// same bytes.

#include "FuzzCheck.h"
#include "FuzzInstance.h"
#include "FuzzXmlSupport.h"

#include "platform/aax/AAX_SPlugInChunk.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Orvex::Host::CHostInstance;

namespace {

const AAX_CTypeID kChunkIDs[] = {0x656C636B, 0x6D72766B};

// The state chunk holds XML text, which the XML data object always writes as UTF-8.
bool IsUtf8State(const std::vector<CHostInstance::SChunk>& chunks)
{
    for (const CHostInstance::SChunk& chunk : chunks)
    {
        if (chunk.id != kChunkIDs[1])
            continue;
        const char* text = reinterpret_cast<const char*>(chunk.bytes.data()) + AAX_kPlugInChunkHeaderSize;
        const std::size_t size = chunk.bytes.size() - AAX_kPlugInChunkHeaderSize;
        return Orvex::Fuzz::IsValidUtf8(std::string(text, strnlen(text, size)));
    }
    return true;
}

bool SameChunks(const std::vector<CHostInstance::SChunk>& a, const std::vector<CHostInstance::SChunk>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].bytes != b[i].bytes)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    static Orvex::Fuzz::SInstance instance;
    static const std::vector<CHostInstance::SChunk> pristine = instance.Chunks();
    std::string error;

    CHostInstance::SChunk chunk;
    chunk.id = kChunkIDs[data[0] & 1];
    chunk.bytes.assign(AAX_kPlugInChunkHeaderSize, 0);
    chunk.bytes.insert(chunk.bytes.end(), data + 1, data + size);
    AAX_SPlugInChunk header{};
    header.fSize = static_cast<int32_t>(size - 1);
    header.fVersion = 1;
    // The bundle's own IDs: the host refuses a chunk of another plug-in before the effect sees it.
    const AAX_SPlugInChunk* own = reinterpret_cast<const AAX_SPlugInChunk*>(pristine[0].bytes.data());
    header.fManufacturerID = own->fManufacturerID;
    header.fProductID = own->fProductID;
    std::memcpy(chunk.bytes.data(), &header, AAX_kPlugInChunkHeaderSize);

    const std::vector<CHostInstance::SChunk> before = instance.Chunks();
    if (instance.host->LoadChunks({chunk}, error))
    {
        const std::vector<CHostInstance::SChunk> saved = instance.Chunks();
        ORVEX_FUZZ_CHECK(IsUtf8State(saved));
        ORVEX_FUZZ_CHECK(instance.host->LoadChunks(saved, error));
        ORVEX_FUZZ_CHECK(SameChunks(instance.Chunks(), saved));
    }
    else
    {
        ORVEX_FUZZ_CHECK(SameChunks(instance.Chunks(), before));
    }
    // Every input starts from the same instance state.
    ORVEX_FUZZ_CHECK(instance.host->LoadChunks(pristine, error));
    instance.ForgetJournals();
    return 0;
}
