#include "serialization/CXmlDataObject.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace Orvex {
namespace Serialization {

namespace {

// TinyXML's white-space condensing is a process-wide switch; element texts must stay exactly
// as written. Set once, thread-safely, before the first document is built or parsed.
void KeepWhiteSpace()
{
    static const bool done = (TiXmlBase::SetCondenseWhiteSpace(false), true);
    (void)done;
}

// Whether an XML text nests at most `limit` elements however TinyXML tokenises it. TinyXML
// parses recursively, so a deep text would exhaust the stack. Start tags ("<" and a name
// character) open a level, end tags and "/>" close one; comments, CDATA sections and other
// "<!" or "<?" markup are skipped. Its stream input ends a tag at the first ">" while its
// parser skips quoted attribute values, so the text is scanned both ways.
bool NestsWithin(const char* text, size_t length, int limit, bool honourQuotes)
{
    auto startsWith = [&](size_t at, const char* prefix) {
        const size_t n = std::strlen(prefix);
        return at + n <= length && std::memcmp(text + at, prefix, n) == 0;
    };
    auto skipPast = [&](size_t from, const char* end) {
        const size_t n = std::strlen(end);
        for (size_t k = from; k + n <= length; ++k)
            if (std::memcmp(text + k, end, n) == 0)
                return k + n;
        return length;
    };
    int depth = 0;
    size_t i = 0;
    while (i < length)
    {
        if (text[i] != '<')
        {
            ++i;
        }
        else if (startsWith(i, "<!--"))
        {
            i = skipPast(i + 4, "-->");
        }
        else if (startsWith(i, "<![CDATA["))
        {
            i = skipPast(i + 9, "]]>");
        }
        else if (startsWith(i, "</"))
        {
            if (depth > 0)
                --depth;
            i = skipPast(i + 2, ">");
        }
        else if (i + 1 < length)
        {
            const unsigned char first = static_cast<unsigned char>(text[i + 1]);
            const bool element =
                (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '_' || first >= 0x7F;
            if (!element)
            {
                i = skipPast(i + 1, ">");
                continue;
            }
            size_t k = i + 1;
            while (k < length && text[k] != '>')
            {
                if (honourQuotes && (text[k] == '"' || text[k] == '\''))
                {
                    const char quote = text[k++];
                    while (k < length && text[k] != quote)
                        ++k;
                }
                if (k < length)
                    ++k;
            }
            const bool selfClosing = k < length && text[k - 1] == '/';
            if (!selfClosing && ++depth > limit)
                return false;
            i = k < length ? k + 1 : length;
        }
        else
        {
            ++i;
        }
    }
    return true;
}

// Whether an end tag runs into a CDATA opening ("</a<![CDATA["), on which TinyXML's stream
// input stops the process with a failed assertion. Such a text is malformed in any case: an
// end tag ends at its ">", and a name holds no "<". A CDATA section whose content holds "</"
// followed by another "<![CDATA[" without a ">" between is refused too.
bool HasCDataInEndTag(const char* text, size_t length)
{
    static const char kCData[] = "<![CDATA[";
    const size_t n = sizeof kCData - 1;
    bool inEndTag = false;
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c == '>')
        {
            inEndTag = false;
        }
        else if (c == '<')
        {
            if (inEndTag && i + n <= length && std::memcmp(text + i, kCData, n) == 0)
                return true;
            size_t k = i + 1;
            while (k < length && (text[k] == '<' || std::isspace(static_cast<unsigned char>(text[k]))))
                ++k;
            if (k < length && text[k] == '/')
                inEndTag = true;
        }
    }
    return false;
}

bool NestsWithinLimit(const char* text, size_t length)
{
    return NestsWithin(text, length, CXmlBaseDataObject::MaxDepth, false) &&
           NestsWithin(text, length, CXmlBaseDataObject::MaxDepth, true);
}

// The whole file, or false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string& content)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

TiXmlElement* MakeRoot(TiXmlDocument& document, const char* rootName)
{
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    if (!CXmlBaseDataObject::IsValidName(rootName, 0))
        return nullptr;
    TiXmlElement* root = new TiXmlElement(rootName);
    document.LinkEndChild(root);
    return root;
}

} // namespace

CXmlDocHolder::CXmlDocHolder() : m_document((KeepWhiteSpace(), new TiXmlDocument())) {}

CXmlDocHolder::~CXmlDocHolder() {}

CXmlDataObject::CXmlDataObject(const char* rootName, int mode)
    : CXmlDocHolder(), CXmlBaseDataObject(MakeRoot(*m_document, rootName), mode)
{
}

CXmlDataObject::~CXmlDataObject() {}

bool CXmlDataObject::Adopt(std::unique_ptr<TiXmlDocument> document)
{
    if (document->Error())
        return false;
    TiXmlElement* root = document->RootElement();
    if (root == nullptr)
        return false;
    m_document = std::move(document);
    m_element = root;
    return true;
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    if (path == nullptr)
        return false;
    KeepWhiteSpace();
    // Read once, check the nesting, then let TinyXML load those very bytes.
    std::string content;
    if (!ReadWholeFile(path, content) || content.empty() || !NestsWithinLimit(content.data(), content.size()))
        return false;
    std::FILE* memory = fmemopen(&content[0], content.size(), "rb");
    if (memory == nullptr)
        return false;
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    const bool loaded = document->LoadFile(memory);
    std::fclose(memory);
    if (!loaded)
        return false;
    return Adopt(std::move(document));
}

bool CXmlDataObject::LoadFromString(const char* text, int length)
{
    if (text == nullptr || length < 1)
        return false;
    // XML holds no NUL byte; TinyXML's stream input never returns from one inside a tag. The
    // text ends at the first one, as a chunk's terminating NUL does.
    const size_t end = strnlen(text, static_cast<size_t>(length));
    if (end == 0 || !NestsWithinLimit(text, end) || HasCDataInEndTag(text, end))
        return false;
    KeepWhiteSpace();
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    std::istringstream in(std::string(text, end));
    in >> *document;
    if (in.fail())
        return false;
    return Adopt(std::move(document));
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (path == nullptr || m_element == nullptr)
        return false;
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    bool ok = m_document->SaveFile(file);
    ok = std::fflush(file) == 0 && ok;
    ok = std::ferror(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool CXmlDataObject::SaveToString(char*& text) const
{
    if (m_element == nullptr)
        return false;
    std::ostringstream out;
    out << *m_document;
    if (out.fail())
        return false;
    const std::string printed = out.str();
    char* copy = new char[printed.size() + 1];
    std::memcpy(copy, printed.c_str(), printed.size() + 1);
    text = copy;
    return true;
}

} // namespace Serialization
} // namespace Orvex
