// The memory data object read back from arbitrary XML, and the incremental snapshots of it.
// Invariants: whatever the memory object kept of the text, its own serialization reads back in
// full into an equal object (through XML when it prints as valid UTF-8, and through a snapshot); a snapshot filled again from
// the same object against the first one is unchanged and shares the first one's entry.

#include "FuzzCheck.h"
#include "FuzzXmlSupport.h"

#include "serialization/CIncrementalMemDataObject.h"
#include "serialization/CMemDataObject.h"
#include "serialization/IDeSerialize.h"
#include "serialization/ItemNames.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

using namespace Orvex::Serialization;
using Orvex::Fuzz::IsValidUtf8;
using Orvex::Fuzz::Printed;

namespace {

template <typename T>
bool SameNumber(T a, T b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs a function on the stream handed to Deserialize.
class CStreamVisitor : public IDeSerialize
{
public:
    explicit CStreamVisitor(std::function<void(const IReadDataStream&)> visit) : m_visit(std::move(visit)) {}
    bool Deserialize(const IReadDataStream& stream) override
    {
        m_visit(stream);
        return true;
    }

private:
    std::function<void(const IReadDataStream&)> m_visit;
};

// Every value that `a` reads under `name` `b` reads the same.
void CompareValue(const IReadDataStream& a, const IReadDataStream& b, const char* name)
{
    bool ba = false, bb = false;
    const bool rb = a.ReadBool(name, ba);
    ORVEX_FUZZ_CHECK(rb == b.ReadBool(name, bb) && ba == bb);
    int ia = 0, ib = 0;
    const bool ri = a.ReadInt(name, ia);
    ORVEX_FUZZ_CHECK(ri == b.ReadInt(name, ib) && ia == ib);
    float fa = 0.0f, fb = 0.0f;
    const bool rf = a.ReadFloat(name, fa);
    ORVEX_FUZZ_CHECK(rf == b.ReadFloat(name, fb) && SameNumber(fa, fb));
    double da = 0.0, db = 0.0;
    const bool rd = a.ReadDouble(name, da);
    ORVEX_FUZZ_CHECK(rd == b.ReadDouble(name, db) && SameNumber(da, db));
    char* sa = nullptr;
    char* sb = nullptr;
    const bool rs = a.ReadString(name, sa);
    ORVEX_FUZZ_CHECK(rs == b.ReadString(name, sb));
    ORVEX_FUZZ_CHECK((sa == nullptr) == (sb == nullptr) && (sa == nullptr || std::strcmp(sa, sb) == 0));
    delete[] sa;
    delete[] sb;
    char* xa = nullptr;
    char* xb = nullptr;
    int na = 0, nb = 0;
    const bool rx = a.ReadData(name, xa, na);
    ORVEX_FUZZ_CHECK(rx == b.ReadData(name, xb, nb) && na == nb);
    ORVEX_FUZZ_CHECK(na == 0 || std::memcmp(xa, xb, static_cast<std::size_t>(na)) == 0);
    delete[] xa;
    delete[] xb;
}

// `serialized` is what `a` (a memory object) wrote of itself; `b` must hold the same items.
void Compare(const IReadDataStream& serialized, const IReadDataStream& a, const IReadDataStream& b)
{
    int count = -1;
    ORVEX_FUZZ_CHECK(serialized.ReadInt("ItemsCount", count) && count >= 0);
    for (int i = 0; i < count; ++i)
    {
        char* text = nullptr;
        ORVEX_FUZZ_CHECK(serialized.ReadString(ItemName("ItemName", i), text) && text != nullptr);
        const std::string name(text);
        delete[] text;
        CompareValue(a, b, name.c_str());

        CMemDataObject nestedA, nestedB;
        const bool objectA = a.ReadObject(name.c_str(), nestedA);
        ORVEX_FUZZ_CHECK(objectA == b.ReadObject(name.c_str(), nestedB));
        if (!objectA)
            continue;
        bool visited = false;
        CStreamVisitor holder([&](const IReadDataStream& holderStream) {
            CStreamVisitor value([&](const IReadDataStream& valueStream) {
                visited = true;
                Compare(valueStream, nestedA, nestedB);
            });
            ORVEX_FUZZ_CHECK(holderStream.ReadObject("value", value));
        });
        ORVEX_FUZZ_CHECK(serialized.ReadObject(ItemName("Item", i), holder) && visited);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    for (int mode = 0; mode < 2; ++mode)
    {
        CXmlDataObject input("Preset", mode);
        if (!input.LoadFromString(reinterpret_cast<const char*>(data), static_cast<int>(size)))
            continue;
        CMemDataObject memory;
        memory.WriteInt("earlier", 1);
        memory.Deserialize(input);

        // Its own serialization reads back in full, through XML.
        CXmlDataObject written("Preset", mode);
        ORVEX_FUZZ_CHECK(memory.Serialize(written));
        const std::string printed = Printed(written);
        if (IsValidUtf8(printed))
        {
            CXmlDataObject reloaded("Preset", mode);
            ORVEX_FUZZ_CHECK(reloaded.LoadFromString(printed.data(), static_cast<int>(printed.size())));
            CMemDataObject copy;
            ORVEX_FUZZ_CHECK(copy.Deserialize(reloaded));
            Compare(written, memory, copy);
        }

        // And through an undo snapshot, which a second filling against it leaves unchanged.
        CIncrementalMemDataObject first(nullptr);
        ORVEX_FUZZ_CHECK(first.WriteObject("state", memory));
        CMemDataObject fromSnapshot;
        ORVEX_FUZZ_CHECK(first.ReadObject("state", fromSnapshot));
        Compare(written, memory, fromSnapshot);

        CIncrementalMemDataObject second(&first);
        ORVEX_FUZZ_CHECK(second.WriteObject("state", memory));
        ORVEX_FUZZ_CHECK(second.IsUnchanged());
        ORVEX_FUZZ_CHECK(second.GetEntry("state") == first.GetEntry("state"));
    }
    return 0;
}
