/*
 * Maps named values onto the children or attributes of one TinyXML element. In mode 0 a value is a
 * child whose tag is the name; in mode 1 the tag tells the type and a "name" attribute holds the
 * name; in mode 2 plain values are attributes and only objects are children. Reads go through
 * FindText or FindChild and then parse; writes of plain values meet in WriteText, which removes
 * the old value first. The index built by FindChild holds raw child pointers, so children must be
 * added and removed through AppendChild, RemoveChild and Clear.
 */
#include "serialization/CXmlBaseDataObject.h"

#include "serialization/Base64.h"
#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"
#include "serialization/Utf8Text.h"

#include <tinyxml.h>

#include <cassert>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Orvex {
namespace Serialization {

namespace {

const char kNameAttribute[] = "name";

// A search that walks more children than this builds the element's index.
const int kLongSearch = 16;

char* CopyText(const char* text)
{
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }

// Bytes from 0x80 up are accepted singly, as parts of multi-byte characters; IsValidName has
// checked the UTF-8 before.
bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The writer prints non-finite values as the C library does ("inf", "-inf", "nan", "-nan");
// the stream extraction below does not take them, so they are recognised here to read back
// what was written.
template <typename T>
bool ParseNonFinite(const std::string& text, T& value)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // For "  -INF " the word is "-INF"; the sign is noted and cut off, and lower-casing leaves
    // "inf", which gives negative infinity.
    std::string word = text.substr(begin, end - begin);
    bool negative = false;
    if (!word.empty() && (word[0] == '-' || word[0] == '+'))
    {
        negative = word[0] == '-';
        word.erase(0, 1);
    }
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (word == "inf" || word == "infinity")
    {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (word == "nan")
    {
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    return false;
}

// Parses the whole text (surrounding white space allowed) in the classic locale; on failure
// the value stays as it was.
template <typename T>
bool ParseNumber(const char* text, T& value)
{
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    // A failed extraction may overwrite its target, so it works on a local and the caller's value
    // is set only on success.
    T parsed{};
    in >> parsed;
    if (!in.fail())
    {
        in >> std::ws;
        // Only the end of the text counts here: "12 " passes, while "12x" stops at the x and is
        // refused.
        if (in.eof())
        {
            value = parsed;
            return true;
        }
    }
    if constexpr (std::is_floating_point<T>::value)
        return ParseNonFinite(text, value);
    return false;
}

// The classic locale keeps the decimal point and leaves out digit grouping whatever the global
// locale is, so that ParseNumber can read the text back.
template <typename T>
bool PrintNumber(const T& value, int precision, std::string& text)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(precision);
    out << value;
    if (out.fail())
        return false;
    text = out.str();
    return true;
}

} // namespace

// The first child under each key, and how many children share that key, in document order.
class CXmlBaseDataObject::CChildIndex
{
public:
    struct SEntry
    {
        TiXmlElement* first;
        int count;
    };
    std::unordered_map<std::string, SEntry> entries;
};

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int mode) : m_element(element), m_mode(mode)
{
    assert(mode >= 0 && mode <= 2 && "the mode of an XML data object is 0, 1 or 2");
}

CXmlBaseDataObject::~CXmlBaseDataObject() {}

// The index points at children of the former element and must go with it.
void CXmlBaseDataObject::SetElement(TiXmlElement* element)
{
    m_element = element;
    m_index.reset();
}

// An empty name fails in modes 0 and 2, because its terminating NUL is no name start, but passes
// in mode 1.
bool CXmlBaseDataObject::IsValidName(const char* name, int mode)
{
    if (name == nullptr || !IsValidUtf8(name))
        return false;
    if (mode == 1)
        return true; // the name is an attribute value, which any UTF-8 text can be
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    if (!IsNameStart(*p))
        return false;
    for (++p; *p != 0; ++p)
        if (!IsNameChar(*p))
            return false;
    return true;
}

// Null in mode 1 for a child without a "name" attribute; callers must check, and such a child is
// never found by name.
const char* CXmlBaseDataObject::KeyOf(const TiXmlElement* child) const
{
    return m_mode == 1 ? child->Attribute(kNameAttribute) : child->Value();
}

// Returns the first match in document order, with or without the index. The index is built once 16
// children have been passed without a match.
TiXmlElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return nullptr;
    if (m_index)
    {
        const auto found = m_index->entries.find(name);
        return found != m_index->entries.end() ? found->second.first : nullptr;
    }
    int walked = 0;
    for (TiXmlElement* child = m_element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        const char* key = KeyOf(child);
        if (key != nullptr && std::strcmp(key, name) == 0)
            return child;
        if (++walked == kLongSearch)
        {
            // Many children: index them all, so that every later search costs the same.
            m_index.reset(new CChildIndex());
            for (TiXmlElement* each = m_element->FirstChildElement(); each != nullptr;
                 each = each->NextSiblingElement())
                if (const char* eachKey = KeyOf(each))
                {
                    // emplace leaves an existing entry alone, so the earliest child stays first
                    // while the count grows: three children of one key end with the first one and
                    // 3.
                    auto inserted = m_index->entries.emplace(eachKey, CChildIndex::SEntry{each, 0});
                    ++inserted.first->second.count;
                }
            return FindChild(name);
        }
    }
    return nullptr;
}

void CXmlBaseDataObject::AppendChild(TiXmlElement* child)
{
    m_element->LinkEndChild(child);
    if (!m_index)
        return;
    if (const char* key = KeyOf(child))
    {
        // The child was linked at the end, so an entry already there keeps its earlier first
        // child.
        auto inserted = m_index->entries.emplace(key, CChildIndex::SEntry{child, 0});
        ++inserted.first->second.count;
    }
}

// Brings the index up to date before the element deletes the child, since the key text belongs to
// the child and its siblings are reached through it. With two children under a key, removing the
// first lowers the count to 1 and moves the entry on to the second.
void CXmlBaseDataObject::RemoveChild(TiXmlElement* child)
{
    if (m_index)
    {
        if (const char* key = KeyOf(child))
        {
            const auto found = m_index->entries.find(key);
            if (found != m_index->entries.end())
            {
                CChildIndex::SEntry& entry = found->second;
                if (--entry.count == 0)
                {
                    m_index->entries.erase(found);
                }
                else if (entry.first == child)
                {
                    // The next child under the same key follows somewhere after this one.
                    TiXmlElement* next = child->NextSiblingElement();
                    while (next != nullptr && !(KeyOf(next) != nullptr && std::strcmp(KeyOf(next), key) == 0))
                        next = next->NextSiblingElement();
                    entry.first = next;
                }
            }
        }
    }
    m_element->RemoveChild(child);
}

// The text of a value: in mode 2 the attribute's, otherwise that of the child's first node
// when it is a text; null when there is none.
const char* CXmlBaseDataObject::FindText(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return nullptr;
    if (m_mode == 2)
        return m_element->Attribute(name);
    const TiXmlElement* child = FindChild(name);
    return child != nullptr ? child->GetText() : nullptr;
}

// Whether a child element may be added without the document nesting deeper than MaxDepth.
bool CXmlBaseDataObject::CanNest() const
{
    // The element itself counts as 1 and the document node is not counted, so a child of the root
    // would be at depth 2.
    int depth = 1;
    for (const TiXmlNode* parent = m_element->Parent(); parent != nullptr && parent->ToElement() != nullptr;
         parent = parent->Parent())
        ++depth;
    return depth < MaxDepth;
}

bool CXmlBaseDataObject::HasValue(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return false;
    if (m_mode == 2 && m_element->Attribute(name) != nullptr)
        return true;
    return FindChild(name) != nullptr;
}

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const
{
    const char* text = FindText(name);
    return text != nullptr && ParseNumber(text, value);
}

bool CXmlBaseDataObject::ReadInt(const char* name, int& value) const
{
    const char* text = FindText(name);
    return text != nullptr && ParseNumber(text, value);
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const
{
    const char* text = FindText(name);
    return text != nullptr && ParseNumber(text, value);
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const
{
    const char* text = FindText(name);
    return text != nullptr && ParseNumber(text, value);
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& value) const
{
    // Tells an absent value from an empty one: an element without text reads as "", not as a
    // failure.
    if (!HasValue(name))
        return false;
    const char* text = FindText(name);
    value = CopyText(text != nullptr ? text : "");
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, char*& data, int& size) const
{
    if (!HasValue(name))
        return false;
    const char* text = FindText(name);
    if (text == nullptr)
    {
        // No text is how zero bytes read back after a save; a child that holds anything other
        // than text (or, in mode 2, an object) is not a data value.
        if (m_mode == 2 || FindChild(name)->FirstChild() != nullptr)
            return false;
        data = nullptr;
        size = 0;
        return true;
    }
    int count = 0;
    char* bytes = Base64Decode(text, count);
    if (bytes == nullptr)
        return false;
    data = bytes;
    size = count;
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return false;
    // The nested stream lives only for this call, so the object must not keep a reference to it.
    CXmlBaseDataObject stream(child, m_mode);
    return object.Deserialize(stream);
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* typeTag, const char* text)
{
    // All checks come before the removal, so a refused write leaves the old value in place. Mode 2
    // adds no element here and needs no depth check.
    if (m_element == nullptr || !IsValidName(name, m_mode) || (m_mode != 2 && !CanNest()))
        return false;
    RemoveValue(name);
    if (text == nullptr)
        text = "";
    // Declared outside the block because text may point into it until the end of the method.
    std::string replaced;
    if (!IsValidUtf8(text))
    {
        replaced = ReplaceInvalidUtf8(text);
        text = replaced.c_str();
    }
    if (m_mode == 2)
    {
        m_element->SetAttribute(name, text);
        return true;
    }
    TiXmlElement* child = new TiXmlElement(m_mode == 1 ? typeTag : name);
    if (m_mode == 1)
        child->SetAttribute(kNameAttribute, name);
    child->LinkEndChild(new TiXmlText(text));
    AppendChild(child);
    return true;
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
    std::string text;
    // A bool prints as 1 or 0, and extraction takes no other number back.
    return m_element != nullptr && PrintNumber(value, 5, text) && WriteText(name, "BOOL", text.c_str());
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
    std::string text;
    return m_element != nullptr && PrintNumber(value, 14, text) && WriteText(name, "INTEGER", text.c_str());
}

bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value)
{
    std::string text;
    // 11 significant digits are more than the 9 that bring an IEEE single back exactly; the 20 for
    // a double likewise exceed the 17 it needs.
    return m_element != nullptr && PrintNumber(static_cast<double>(value), 11, text) &&
           WriteText(name, "FLOAT", text.c_str());
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value)
{
    std::string text;
    return m_element != nullptr && PrintNumber(value, 20, text) && WriteText(name, "DOUBLE", text.c_str());
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* value) { return WriteText(name, "STRING", value); }

bool CXmlBaseDataObject::WriteData(const char* name, const char* data, int size)
{
    if (m_element == nullptr || !IsValidName(name, m_mode))
        return false;
    std::unique_ptr<char[]> text(Base64Encode(data, size));
    return text != nullptr && WriteText(name, "DATA", text.get());
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (m_element == nullptr || !IsValidName(name, m_mode))
        return false;
    if (!CanNest())
        return false;
    RemoveValue(name);
    TiXmlElement* child = new TiXmlElement(m_mode == 1 ? "OBJECT" : name);
    if (m_mode == 1)
        child->SetAttribute(kNameAttribute, name);
    // Linked before it is filled, so that CanNest in the nested stream can count its ancestors. If
    // Serialize fails, the child stays with whatever was written so far.
    AppendChild(child);
    CXmlBaseDataObject stream(child, m_mode);
    return object.Serialize(stream);
}

bool CXmlBaseDataObject::RemoveValue(const char* name)
{
    if (m_element == nullptr)
        return false;
    if (name == nullptr)
        return true;
    // In mode 2 the name may stand for an attribute or for an object's child element, so both are
    // removed.
    if (m_mode == 2)
        m_element->RemoveAttribute(name);
    if (TiXmlElement* child = FindChild(name))
        RemoveChild(child);
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (m_element == nullptr)
        return;
    // Dropped first, as the next call deletes the children it points to.
    m_index.reset();
    m_element->Clear();
    // Clearing the element removes only its children. Attributes are values in mode 2 alone; in
    // mode 1 they include the element's own name, by which its parent finds it.
    if (m_mode == 2)
        while (TiXmlAttribute* attribute = m_element->FirstAttribute())
            m_element->RemoveAttribute(attribute->Name());
}

} // namespace Serialization
} // namespace Orvex
