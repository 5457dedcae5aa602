// The XML data object on arbitrary text, in each of its three modes.
// Invariants: a failed load leaves the object's previous content and says why; a loaded
// document has no element with more attributes than the cap and prints a text that loads
// again to the same print; every typed read either fails leaving its output as it was or gives
// a value that, written into a fresh object, reads back the same (a text as it is stored, with
// U+FFFD for each byte that starts no UTF-8 sequence), also after that object is printed and
// loaded again.

#include "FuzzCheck.h"
#include "FuzzXmlSupport.h"

#include "serialization/IDeSerialize.h"

#include <tinyxml.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>

using namespace Orvex::Serialization;
using Orvex::Fuzz::IsValidUtf8;
using Orvex::Fuzz::Printed;
using Orvex::Fuzz::StoredUtf8;

namespace {

const int kMaxVisitedDepth = 32;

template <typename T>
bool SameNumber(T a, T b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The root element of a printed document, printed alone.
std::string RootOf(const std::string& printed)
{
    TiXmlDocument document;
    std::istringstream in(printed);
    in >> document;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr)
        return "<none>";
    std::ostringstream out;
    out << *root;
    return out.str();
}

// The names under which `element` holds values in `mode`, each with the child that a read of
// it finds in the mirror document (null for an attribute or a name held nowhere).
std::map<std::string, const TiXmlElement*> NamesOf(const TiXmlElement& element, int mode)
{
    std::map<std::string, const TiXmlElement*> names = {
        {"", nullptr}, {"kept", nullptr}, {"name", nullptr}, {"STRING", nullptr}};
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        const char* key = mode == 1 ? child->Attribute("name") : child->Value();
        if (key == nullptr)
            continue;
        auto inserted = names.emplace(key, child);
        if (inserted.first->second == nullptr)
            inserted.first->second = child;
    }
    if (mode == 2)
        for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next())
            names.emplace(a->Name(), nullptr);
    return names;
}

// The most attributes of one element under `node`.
size_t MostAttributes(const TiXmlNode& node)
{
    size_t most = 0;
    if (const TiXmlElement* element = node.ToElement())
        for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
            ++most;
    for (const TiXmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling())
        most = std::max(most, MostAttributes(*child));
    return most;
}

// The text that `name` reads back from `object` printed and loaded again.
std::string ReloadedText(const CXmlDataObject& object, const char* name, int mode)
{
    const std::string printed = Printed(object);
    ORVEX_FUZZ_CHECK(IsValidUtf8(printed));
    CXmlDataObject again("Again", mode);
    ORVEX_FUZZ_CHECK(again.LoadFromString(printed.data(), static_cast<int>(printed.size())));
    char* text = nullptr;
    ORVEX_FUZZ_CHECK(again.ReadString(name, text) && text != nullptr);
    const std::string result(text);
    delete[] text;
    return result;
}

void CheckStream(const IReadDataStream& stream, const TiXmlElement& mirror, int mode, int depth);

// Visits a nested object with the same checks.
class CVisitor : public IDeSerialize
{
public:
    CVisitor(const TiXmlElement* mirror, int mode, int depth) : m_mirror(mirror), m_mode(mode), m_depth(depth) {}
    bool Deserialize(const IReadDataStream& stream) override
    {
        ORVEX_FUZZ_CHECK(m_mirror != nullptr); // a read object exists in the printed document
        m_visited = true;
        if (m_depth < kMaxVisitedDepth)
            CheckStream(stream, *m_mirror, m_mode, m_depth + 1);
        return true;
    }
    bool m_visited = false;

private:
    const TiXmlElement* m_mirror;
    int m_mode;
    int m_depth;
};

void CheckStream(const IReadDataStream& stream, const TiXmlElement& mirror, int mode, int depth)
{
    for (const auto& entry : NamesOf(mirror, mode))
    {
        const char* name = entry.first.c_str();
        const bool writable = CXmlBaseDataObject::IsValidName(name, mode);
        CXmlDataObject copy("Check", mode);

        bool b = true;
        if (stream.ReadBool(name, b))
        {
            bool back = !b;
            if (writable)
                ORVEX_FUZZ_CHECK(copy.WriteBool(name, b) && copy.ReadBool(name, back) && back == b);
        }
        else
        {
            ORVEX_FUZZ_CHECK(b == true);
        }

        int i = 0x5a5a5a5a;
        if (stream.ReadInt(name, i))
        {
            int back = ~i;
            if (writable)
                ORVEX_FUZZ_CHECK(copy.WriteInt(name, i) && copy.ReadInt(name, back) && back == i);
        }
        else
        {
            ORVEX_FUZZ_CHECK(i == 0x5a5a5a5a);
        }

        float f = 1234.5f;
        if (stream.ReadFloat(name, f))
        {
            float back = 0.0f;
            if (writable)
                ORVEX_FUZZ_CHECK(copy.WriteFloat(name, f) && copy.ReadFloat(name, back) && SameNumber(back, f));
        }
        else
        {
            ORVEX_FUZZ_CHECK(f == 1234.5f);
        }

        double d = 4321.5;
        if (stream.ReadDouble(name, d))
        {
            double back = 0.0;
            if (writable)
                ORVEX_FUZZ_CHECK(copy.WriteDouble(name, d) && copy.ReadDouble(name, back) && SameNumber(back, d));
        }
        else
        {
            ORVEX_FUZZ_CHECK(d == 4321.5);
        }

        char* s = nullptr;
        if (stream.ReadString(name, s))
        {
            ORVEX_FUZZ_CHECK(s != nullptr);
            char* back = nullptr;
            if (writable)
            {
                const std::string stored = StoredUtf8(s);
                ORVEX_FUZZ_CHECK(copy.WriteString(name, s) && copy.ReadString(name, back));
                ORVEX_FUZZ_CHECK(back != nullptr && stored == back);
                ORVEX_FUZZ_CHECK(ReloadedText(copy, name, mode) == stored);
            }
            delete[] back;
            delete[] s;
        }
        else
        {
            ORVEX_FUZZ_CHECK(s == nullptr);
        }

        char* data = nullptr;
        int size = -7;
        if (stream.ReadData(name, data, size))
        {
            ORVEX_FUZZ_CHECK(size >= 0 && (size == 0 || data != nullptr));
            char* back = nullptr;
            int backSize = -1;
            if (writable)
            {
                ORVEX_FUZZ_CHECK(copy.WriteData(name, data, size) && copy.ReadData(name, back, backSize));
                ORVEX_FUZZ_CHECK(backSize == size && (size == 0 || std::memcmp(back, data, size) == 0));
            }
            delete[] back;
            delete[] data;
        }
        else
        {
            ORVEX_FUZZ_CHECK(data == nullptr && size == -7);
        }

        CVisitor visitor(entry.second, mode, depth);
        const bool read = stream.ReadObject(name, visitor);
        ORVEX_FUZZ_CHECK(read == visitor.m_visited);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    for (int mode = 0; mode < 3; ++mode)
    {
        CXmlDataObject object("Preset", mode);
        ORVEX_FUZZ_CHECK(object.WriteInt("kept", 7) && object.WriteString("name", "before"));
        const std::string before = Printed(object);

        if (!object.LoadFromString(text, static_cast<int>(size)))
        {
            ORVEX_FUZZ_CHECK(*object.GetLoadError() != '\0');
            ORVEX_FUZZ_CHECK(Printed(object) == before);
            int kept = 0;
            ORVEX_FUZZ_CHECK(object.ReadInt("kept", kept) && kept == 7);
            continue;
        }

        // The printed document loads again to the same print.
        const std::string printed = Printed(object);
        ORVEX_FUZZ_CHECK(printed != "<failed>");
        // TinyXML re-reads a byte that is no UTF-8 sequence together with the bytes after it,
        // so only a valid UTF-8 print must read back; what it keeps of markup around the root
        // (unknown nodes) may differ, the root element may not.
        if (IsValidUtf8(printed))
        {
            CXmlDataObject again("Other", mode);
            ORVEX_FUZZ_CHECK(again.LoadFromString(printed.data(), static_cast<int>(printed.size())));
            ORVEX_FUZZ_CHECK(RootOf(Printed(again)) == RootOf(printed));
        }

        TiXmlDocument mirror;
        std::istringstream in(printed);
        in >> mirror;
        const TiXmlElement* root = mirror.RootElement();
        ORVEX_FUZZ_CHECK(root != nullptr);
        ORVEX_FUZZ_CHECK(MostAttributes(mirror) <= static_cast<size_t>(CXmlDataObject::MaxAttributes));
        CheckStream(object, *root, mode, 0);
    }
    return 0;
}
