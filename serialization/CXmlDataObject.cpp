#include "serialization/CXmlDataObject.h"

#include <tinyxml.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A text of `length` bytes, not ended by a zero, read at byte offsets.
struct SScan
{
    const char* text;
    size_t length;

    // Whether `prefix` stands in full at `at`.
    bool StartsWith(size_t at, const char* prefix) const
    {
        const size_t n = std::strlen(prefix);
        return at + n <= length && std::memcmp(text + at, prefix, n) == 0;
    }

    // The offset just after the first `end` at or after `from`; the length when there is none.
    size_t SkipPast(size_t from, const char* end) const
    {
        const size_t n = std::strlen(end);
        for (size_t k = from; k + n <= length; ++k)
            if (std::memcmp(text + k, end, n) == 0)
                return k + n;
        return length;
    }
};

// Whether an XML text nests at most `limit` elements however TinyXML tokenises it. TinyXML
// parses recursively, so a deep text would exhaust the stack. Start tags ("<" and a name
// character) open a level, end tags and "/>" close one; comments, CDATA sections and other
// "<!" or "<?" markup are skipped. Its stream input ends a tag at the first ">" while its
// parser skips quoted attribute values, so the text is scanned both ways.
bool NestsWithin(const char* text, size_t length, int limit, bool honourQuotes)
{
    const SScan scan{text, length};
    int depth = 0;
    size_t i = 0;
    while (i < length)
    {
        if (text[i] != '<')
        {
            ++i;
        }
        else if (scan.StartsWith(i, "<!--"))
        {
            i = scan.SkipPast(i + 4, "-->");
        }
        else if (scan.StartsWith(i, "<![CDATA["))
        {
            i = scan.SkipPast(i + 9, "]]>");
        }
        else if (scan.StartsWith(i, "</"))
        {
            if (depth > 0)
                --depth;
            i = scan.SkipPast(i + 2, ">");
        }
        else if (i + 1 < length)
        {
            const unsigned char first = static_cast<unsigned char>(text[i + 1]);
            const bool element =
                (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '_' || first >= 0x7F;
            if (!element)
            {
                i = scan.SkipPast(i + 1, ">");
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
// One pass: a "<" opens an end tag when the run of "<" and white space after it ends in "/";
// every "<" of one run shares the end of that run, which is found once.
bool HasCDataInEndTag(const char* text, size_t length)
{
    const SScan scan{text, length};
    bool inEndTag = false;
    size_t runEnd = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (c == '>')
        {
            inEndTag = false;
        }
        else if (c == '<')
        {
            if (inEndTag && scan.StartsWith(i, "<![CDATA["))
                return true;
            if (runEnd <= i)
            {
                runEnd = i + 1;
                while (runEnd < length &&
                       (text[runEnd] == '<' || std::isspace(static_cast<unsigned char>(text[runEnd]))))
                    ++runEnd;
            }
            if (runEnd < length && text[runEnd] == '/')
                inEndTag = true;
        }
    }
    return false;
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the part of a declaration after "<?xml" (up to, not including, its ">") is a list
// of name="value" pairs whose values hold no quote, "=" or "<", with an optional "?" at the
// end. TinyXML takes a quote for a quote only in some of these values, after a name it
// recognises, so any other declaration could make it end the declaration elsewhere.
bool IsPlainDeclaration(const char* p, const char* end)
{
    for (;;)
    {
        const char* start = p;
        while (p < end && IsXmlBlank(*p))
            ++p;
        if (p == end || (*p == '?' && p + 1 == end))
            return true;
        if (p == start)
            return false;
        const char* name = p;
        while (p < end && !IsXmlBlank(*p) && *p != '=' && *p != '"' && *p != '\'' && *p != '?')
            ++p;
        if (p == name)
            return false;
        while (p < end && IsXmlBlank(*p))
            ++p;
        if (p == end || *p != '=')
            return false;
        ++p;
        while (p < end && IsXmlBlank(*p))
            ++p;
        if (p == end || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        while (p < end && *p != '"' && *p != '\'' && *p != '=' && *p != '<')
            ++p;
        if (p == end || *p != quote)
            return false;
        ++p;
    }
}

// Whether TinyXML, reading the text as UTF-8, keeps every byte below 0x80 a character of its
// own: it takes a byte from 0x80 up together with as many bytes after it as its table says,
// whatever they are, so that a broken sequence would swallow a quote or a "<" (or run past
// the text's end).
bool KeepsAsciiApart(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const int n = TiXmlBase::utf8ByteTable[static_cast<unsigned char>(text[i])];
        for (int k = 1; k < n; ++k)
            if (i + k >= length || static_cast<unsigned char>(text[i + k]) < 0x80)
                return false;
    }
    return true;
}

// The most attributes that TinyXML could give one element of the text, or false when the
// text's tags cannot be told apart the way TinyXML tells them apart. TinyXML checks each new
// attribute against all earlier ones of its element, so that many attributes cost time
// quadratic in their number; the caller refuses a text above the cap before TinyXML sees it.
//
// Outside comments and CDATA sections a tag runs from "<" to the first ">": TinyXML ends
// unknown nodes and end tags there too, and a start tag at the first ">" outside its quoted
// values, which is the same ">" as long as no quote is open there (else the text is
// refused). Every attribute that TinyXML keeps has its own "=" outside quoted values, and up
// to its first error (after which it parses nothing more) its quotes are those of this scan:
// a quote elsewhere in a start tag is an error. A declaration must be plain (see
// IsPlainDeclaration), and, when TinyXML may read the text as UTF-8 (a byte-order mark or a
// declaration), no byte sequence may swallow a character below 0x80 (KeepsAsciiApart).
bool CountAttributes(const char* text, size_t length, size_t& most, std::string& error)
{
    const SScan scan{text, length};
    bool readAsUtf8 = scan.StartsWith(0, "\xEF\xBB\xBF");
    most = 0;
    size_t i = 0;
    while (i < length)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (scan.StartsWith(i, "<!--"))
        {
            i = scan.SkipPast(i + 4, "-->");
            continue;
        }
        if (scan.StartsWith(i, "<![CDATA["))
        {
            i = scan.SkipPast(i + 9, "]]>");
            continue;
        }
        const char* close = static_cast<const char*>(std::memchr(text + i + 1, '>', length - i - 1));
        const size_t end = close != nullptr ? static_cast<size_t>(close - text) : length;
        const unsigned char first = i + 1 < length ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (end - i >= 5 && first == '?' && std::tolower(static_cast<unsigned char>(text[i + 2])) == 'x' &&
            std::tolower(static_cast<unsigned char>(text[i + 3])) == 'm' &&
            std::tolower(static_cast<unsigned char>(text[i + 4])) == 'l')
        {
            readAsUtf8 = true;
            if (!IsPlainDeclaration(text + i + 5, text + end))
            {
                error = "the XML declaration is not a plain list of quoted values";
                return false;
            }
        }
        else if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '_' || first >= 0x7F)
        {
            size_t count = 0;
            for (size_t k = i + 1; k < end; ++k)
            {
                const char c = text[k];
                if (c == '"' || c == '\'')
                {
                    while (++k < end && text[k] != c)
                        ;
                    if (k == end)
                    {
                        error = "a quoted attribute value holds \">\"";
                        return false;
                    }
                }
                else if (c == '=')
                {
                    ++count;
                }
            }
            if (count > most)
                most = count;
        }
        i = end + 1;
    }
    if (readAsUtf8 && !KeepsAsciiApart(text, length))
    {
        error = "the text is not valid UTF-8";
        return false;
    }
    return true;
}

std::string TooLong(size_t limit) { return "the text is longer than " + std::to_string(limit) + " bytes"; }

// Whether TinyXML may parse the text in time and stack bounded by its size; otherwise false
// with the cap it exceeds.
bool WithinCaps(const char* text, size_t length, std::string& error)
{
    if (length > static_cast<size_t>(CXmlDataObject::MaxTextBytes))
    {
        error = TooLong(CXmlDataObject::MaxTextBytes);
        return false;
    }
    if (!NestsWithin(text, length, CXmlBaseDataObject::MaxDepth, false) ||
        !NestsWithin(text, length, CXmlBaseDataObject::MaxDepth, true))
    {
        error = "the elements nest deeper than " + std::to_string(CXmlBaseDataObject::MaxDepth) + " levels";
        return false;
    }
    size_t attributes = 0;
    if (!CountAttributes(text, length, attributes, error))
        return false;
    if (attributes > static_cast<size_t>(CXmlDataObject::MaxAttributes))
    {
        error = "an element has more than " + std::to_string(CXmlDataObject::MaxAttributes) + " attributes";
        return false;
    }
    if (HasCDataInEndTag(text, length))
    {
        error = "an end tag holds a CDATA section";
        return false;
    }
    return true;
}

// The whole regular file, at most `limit` bytes; false, with the reason, for anything else.
// Opened without blocking, so that a FIFO or a device named as a file is refused at once.
bool ReadWholeFile(const char* path, size_t limit, std::string& content, std::string& error)
{
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        error = "the file cannot be opened";
        return false;
    }
    struct stat status;
    bool ok = fstat(descriptor, &status) == 0;
    if (!ok || !S_ISREG(status.st_mode))
    {
        close(descriptor);
        error = ok ? "the file is not a regular file" : "the file cannot be read";
        return false;
    }
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            ok = false;
            error = "the file cannot be read";
            break;
        }
        if (n == 0)
            break;
        if (content.size() + static_cast<size_t>(n) > limit)
        {
            ok = false;
            error = TooLong(limit);
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    close(descriptor);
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
    {
        m_loadError = "the text is not well-formed XML";
        return false;
    }
    TiXmlElement* root = document->RootElement();
    if (root == nullptr)
    {
        m_loadError = "the text holds no element";
        return false;
    }
    m_document = std::move(document);
    SetElement(root);
    m_loadError.clear();
    return true;
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    if (path == nullptr)
    {
        m_loadError = "no file named";
        return false;
    }
    KeepWhiteSpace();
    // Read once, check the caps, then let TinyXML load those very bytes.
    std::string content;
    if (!ReadWholeFile(path, MaxTextBytes, content, m_loadError))
        return false;
    if (content.empty())
    {
        m_loadError = "the file is empty";
        return false;
    }
    if (!WithinCaps(content.data(), content.size(), m_loadError))
        return false;
    std::FILE* memory = fmemopen(&content[0], content.size(), "rb");
    if (memory == nullptr)
    {
        m_loadError = "the file cannot be read";
        return false;
    }
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    const bool loaded = document->LoadFile(memory);
    std::fclose(memory);
    if (!loaded)
    {
        m_loadError = "the text is not well-formed XML";
        return false;
    }
    return Adopt(std::move(document));
}

bool CXmlDataObject::LoadFromString(const char* text, int length)
{
    if (text == nullptr || length < 1)
    {
        m_loadError = "the text is empty";
        return false;
    }
    // XML holds no NUL byte; TinyXML's stream input never returns from one inside a tag. The
    // text ends at the first one, as a chunk's terminating NUL does.
    const size_t end = strnlen(text, static_cast<size_t>(length));
    if (end == 0)
    {
        m_loadError = "the text is empty";
        return false;
    }
    if (!WithinCaps(text, end, m_loadError))
        return false;
    KeepWhiteSpace();
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    std::istringstream in(std::string(text, end));
    in >> *document;
    if (in.fail())
    {
        m_loadError = "the text ends before its root element";
        return false;
    }
    return Adopt(std::move(document));
}

const char* CXmlDataObject::GetLoadError() const { return m_loadError.c_str(); }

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
