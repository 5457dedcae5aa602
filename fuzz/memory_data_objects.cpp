// The memory data object and the named-attribute set read back from arbitrary XML, and the
// incremental snapshots of the memory object.
// Invariants: whatever the memory object kept of the text, its own serialization prints as
// valid UTF-8 and reads back in full into an equal object (through XML, its item names as
// they are stored there, and through a snapshot); a snapshot filled again from the same object
// against the first one is unchanged and shares the first one's entry. A named-attribute set
// read from the text writes and reads back the same, its texts as they are stored.

#include "FuzzCheck.h"
#include "FuzzXmlSupport.h"

#include "core/CNamedAttributes.h"
#include "serialization/CIncrementalMemDataObject.h"
#include "serialization/CMemDataObject.h"
#include "serialization/CSerializableNamedAttributes.h"
#include "serialization/IDeSerialize.h"
#include "serialization/ItemNames.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Serialization;
using Orvex::Fuzz::IsValidUtf8;
using Orvex::Fuzz::Printed;
using Orvex::Fuzz::StoredUtf8;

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

// Whether every item name of the memory object is stored unchanged: then the names that
// `serialized` lists are those of `memory`.
bool NamesAreUtf8(const IReadDataStream& serialized, const CMemDataObject& memory)
{
    int count = 0;
    ORVEX_FUZZ_CHECK(serialized.ReadInt("ItemsCount", count));
    for (int i = 0; i < count; ++i)
    {
        char* text = nullptr;
        ORVEX_FUZZ_CHECK(serialized.ReadString(ItemName("ItemName", i), text) && text != nullptr);
        const bool held = memory.HasValue(text);
        delete[] text;
        if (!held)
            return false;
    }
    return true;
}

void CheckStoredNames(const IReadDataStream& serialized, const CMemDataObject& copy)
{
    int count = 0;
    ORVEX_FUZZ_CHECK(serialized.ReadInt("ItemsCount", count));
    for (int i = 0; i < count; ++i)
    {
        char* text = nullptr;
        ORVEX_FUZZ_CHECK(serialized.ReadString(ItemName("ItemName", i), text) && text != nullptr);
        ORVEX_FUZZ_CHECK(copy.HasValue(text));
        delete[] text;
    }
}

std::vector<std::string> Names(const Orvex::Containers::CNamedAttributes& attributes)
{
    std::vector<std::string> names;
    std::unique_ptr<Orvex::Containers::IConstValueIterator<const char*>> iterator(attributes.CreateNamesIterator());
    ORVEX_FUZZ_CHECK(iterator != nullptr);
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
        names.push_back(iterator->GetValue());
    return names;
}

// The text read as a named-attribute set; what the set holds writes and reads back, each
// text as it is stored.
void CheckNamedAttributes(const IReadDataStream& input, int mode)
{
    Orvex::Containers::CNamedAttributes attributes;
    CSerializableNamedAttributes(attributes).Deserialize(input);
    // Item names are digits, which only mode 1 stores.
    if (mode != 1)
        return;
    CXmlDataObject written("Preset", mode);
    CSerializableNamedAttributes(attributes).Serialize(written);
    const std::string printed = Printed(written);
    ORVEX_FUZZ_CHECK(IsValidUtf8(printed));
    CXmlDataObject reloaded("Preset", mode);
    ORVEX_FUZZ_CHECK(reloaded.LoadFromString(printed.data(), static_cast<int>(printed.size())));
    Orvex::Containers::CNamedAttributes back;
    ORVEX_FUZZ_CHECK(CSerializableNamedAttributes(back).Deserialize(reloaded));
    const std::vector<std::string> names = Names(attributes);
    bool namesKept = true;
    for (const std::string& name : names)
        namesKept = namesKept && IsValidUtf8(name);
    for (const std::string& name : names)
    {
        const char* value = attributes.GetValue(name.c_str());
        const char* stored = back.GetValue(StoredUtf8(name).c_str());
        ORVEX_FUZZ_CHECK(value != nullptr && stored != nullptr);
        // Two names may be stored alike, the later value then standing for both.
        if (namesKept)
            ORVEX_FUZZ_CHECK(StoredUtf8(value) == stored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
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
        ORVEX_FUZZ_CHECK(IsValidUtf8(printed));
        CXmlDataObject reloaded("Preset", mode);
        ORVEX_FUZZ_CHECK(reloaded.LoadFromString(printed.data(), static_cast<int>(printed.size())));
        CMemDataObject copy;
        const bool read = copy.Deserialize(reloaded);
        if (NamesAreUtf8(written, memory))
        {
            ORVEX_FUZZ_CHECK(read);
            Compare(written, memory, copy);
        }
        else
        {
            // Two names may be stored alike; each stored name reads back.
            CheckStoredNames(written, copy);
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

        CheckNamedAttributes(input, mode);
    }
    return 0;
}
