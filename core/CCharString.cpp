/*
 * Keeps the text in one char vector whose count includes the terminator, so counts 0 and 1 both
 * read as empty and GetString then returns a shared static text instead of the buffer. Copying
 * assignments end in SetText, while Replace builds a new array and hands it to Adopt. SetText,
 * Append and Insert first copy a source that lies in the string's own buffer, because resizing may
 * move or free it. Code that writes to the buffer must leave the count at length + 1 and a NUL at
 * the end.
 */
#include "core/CCharString.h"

#include "core/CharStringFunctions.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Orvex {
namespace Core {

namespace {

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

} // namespace

// CTextBuffer

void CCharString::CTextBuffer::Adopt(char* buffer, int count)
{
    Free();
    if (buffer)
    {
        // The capacity is set to the used count, as the caller does not tell how large the array
        // really is.
        m_pData = buffer;
        m_nCount = count;
        m_nCapacity = count;
    }
}

char* CCharString::CTextBuffer::Release()
{
    char* buffer = m_pData;
    // Forgetting the pointer leaves the caller as the only owner, so the vector cannot free the
    // array later.
    m_pData = nullptr;
    m_nCount = 0;
    m_nCapacity = 0;
    return buffer;
}

// Construction and ownership

const char* CCharString::EmptyText()
{
    static const char empty[1] = {'\0'};
    return empty;
}

CCharString::CCharString() {}

CCharString::CCharString(const char* text)
{
    if (text)
        SetText(text, Length(text), true);
}

CCharString::CCharString(const CCharString& other) { SetText(other.GetString(), other.GetLength(), true); }

CCharString::CCharString(char* buffer, bool adopt)
{
    if (adopt)
        Attach(buffer);
    else if (buffer)
        SetText(buffer, Length(buffer), true);
}

CCharString::~CCharString() {}

char* CCharString::Detach()
{
    // A cleared string may still hold stale text: hand out an empty one.
    if (m_Text.GetData() && m_Text.GetCount() < 2)
        m_Text.GetData()[0] = '\0';
    return m_Text.Release();
}

// The array must be NUL-terminated, since its length is measured here; the 1 added counts the
// terminator.
void CCharString::Attach(char* buffer) { m_Text.Adopt(buffer, buffer ? Length(buffer) + 1 : 0); }

char* CCharString::Duplicate() const
{
    const int length = GetLength();
    char* copy = new char[length + 1];
    std::memcpy(copy, GetString(), static_cast<size_t>(length) + 1);
    return copy;
}

const char* CCharString::GetStringFrom(int index) const
{
    // An index equal to the length is allowed and gives a pointer to the terminator.
    if (index < 0 || index > GetLength())
        return nullptr;
    return GetString() + index;
}

// Assignment

void CCharString::SetText(const char* text, int length, bool allowShrink)
{
    // The temporary copy has its own storage, so the nested call does not take this branch again.
    if (m_Text.Holds(text))
    {
        CCharString copy;
        copy.SetText(text, length, true);
        SetText(copy.GetString(), length, allowShrink);
        return;
    }
    // Room for the terminator is included, so a length of 0 still leaves a count of 1.
    m_Text.Resize(length + 1, allowShrink);
    char* data = m_Text.GetData();
    std::memcpy(data, text, static_cast<size_t>(length));
    data[length] = '\0';
}

CCharString& CCharString::operator=(const char* text)
{
    Assign(text, true);
    return *this;
}

CCharString& CCharString::operator=(const CCharString& other)
{
    Assign(other, true);
    return *this;
}

void CCharString::Assign(const char* text, bool allowShrink)
{
    if (!text)
        m_Text.Resize(0, true);
    else
        SetText(text, Length(text), allowShrink);
}

void CCharString::Assign(const CCharString& other, bool allowShrink)
{
    // Assigning a string to itself would only make SetText take its detour through a temporary
    // copy.
    if (this != &other)
        SetText(other.GetString(), other.GetLength(), allowShrink);
}

void CCharString::AssignLeft(const CCharString& source, int n, bool allowShrink)
{
    if (n <= 0)
        m_Text.Resize(0, true);
    else
        SetText(source.GetString(), n < source.GetLength() ? n : source.GetLength(), allowShrink);
}

void CCharString::AssignSubString(const CCharString& source, int start, int end, bool allowShrink)
{
    const int length = source.GetLength();
    if (start >= length)
    {
        m_Text.Resize(0, true);
        return;
    }
    // Both bounds are inclusive: for "abcdef" with start 2 and end 9, end becomes 5 and 4
    // characters are copied. An end of start - 1 asks for an empty piece, which the tokenizer
    // relies on between adjacent separators.
    if (end > length - 1)
        end = length - 1;
    if (end < start)
        Clear(allowShrink);
    else
        SetText(source.GetString() + start, end - start + 1, allowShrink);
}

void CCharString::GetSubString(int start, int end, CCharString& out) const
{
    out.AssignSubString(*this, start, end, true);
}

void CCharString::Clear(bool allowShrink) { m_Text.Resize(0, allowShrink); }

void CCharString::Reserve(int n, bool allowShrink)
{
    // The count never drops below 1, so even an empty string keeps a place for its terminator.
    const int count = m_Text.GetCount() > 0 ? m_Text.GetCount() : 1;
    const int room = n + 1 > count ? n + 1 : count;
    const bool wasEmpty = m_Text.GetCount() < 2;
    m_Text.Resize(room, allowShrink);
    // The first resize obtains the room; this one restores the count without giving the room back.
    // For "abc", Reserve(10) goes to 11 and back to 4.
    m_Text.Resize(count, false);
    // The buffer of an empty string may be new or hold old text, so its first byte must be set to
    // NUL.
    if (wasEmpty)
        m_Text.GetData()[0] = '\0';
}

void CCharString::Truncate(int n, bool allowShrink)
{
    if (n < 0)
        n = 0;
    if (GetLength() > n)
    {
        // The new terminator goes in before the count drops: cutting "abcdef" to 2 writes NUL at
        // index 2 and leaves a count of 3.
        m_Text.GetData()[n] = '\0';
        m_Text.Resize(n + 1, allowShrink);
    }
}

void CCharString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf uses up its argument list, so a second pass needs its own copy.
    va_copy(again, arguments);

    // uselocale changes the locale of the calling thread only; the previous one must be put back
    // before returning, or later number formatting on this thread would change.
    const locale_t previous = uselocale(ClassicLocale());
    if (m_Text.GetCapacity() == 0)
        m_Text.Resize(1, false);
    int length = std::vsnprintf(m_Text.GetData(), static_cast<size_t>(m_Text.GetCapacity()), format, arguments);
    // vsnprintf returns the full length without the terminator, so a result equal to the capacity
    // was cut too: 8 characters in 8 bytes lose the last one and need 9.
    if (length >= m_Text.GetCapacity())
    {
        // Longer than the reserved room: grow and format again rather than cut the text.
        m_Text.Resize(length + 1, false);
        length = std::vsnprintf(m_Text.GetData(), static_cast<size_t>(length) + 1, format, again);
    }
    uselocale(previous);
    va_end(again);
    va_end(arguments);

    // A negative result means that formatting failed; the string then becomes empty rather than
    // keeping partial output.
    if (length < 0)
    {
        m_Text.Resize(1, false);
        m_Text.GetData()[0] = '\0';
    }
    else
        m_Text.Resize(length + 1, false);
}

// Appending and editing

void CCharString::Append(const char* text, bool allowShrink)
{
    if (text && *text)
        Append(text, Length(text), allowShrink);
}

void CCharString::Append(const char* data, int n, bool allowShrink)
{
    if (n <= 0)
        return;
    // Growing the buffer could leave data pointing at freed memory, so the bytes are saved first.
    if (m_Text.Holds(data))
    {
        CCharString copy;
        copy.SetText(data, n, true);
        Append(copy.GetString(), n, allowShrink);
        return;
    }
    const int length = GetLength();
    m_Text.Resize(length + n + 1, allowShrink);
    char* buffer = m_Text.GetData();
    std::memcpy(buffer + length, data, static_cast<size_t>(n));
    buffer[length + n] = '\0';
}

void CCharString::Append(const CCharString& other, bool allowShrink)
{
    Append(other.GetString(), other.GetLength(), allowShrink);
}

void CCharString::Insert(const char* text, int position)
{
    const int length = GetLength();
    if (!text || position < 0 || position > length)
        return;
    const int n = Length(text);
    if (n == 0)
        return;
    if (m_Text.Holds(text))
    {
        CCharString copy(text);
        Insert(copy.GetString(), position);
        return;
    }
    m_Text.Resize(length + n + 1, false);
    char* buffer = m_Text.GetData();
    // Opens the gap from the old tail; source and target may overlap, hence memmove. Inserting
    // "cd" into "abef" at 2 moves "ef" to index 4, fills index 2 and writes the terminator at 6.
    std::memmove(buffer + position + n, buffer + position, static_cast<size_t>(length - position));
    std::memcpy(buffer + position, text, static_cast<size_t>(n));
    buffer[length + n] = '\0';
}

int CCharString::Replace(const char* pattern, const char* replacement)
{
    // Counting first gives the exact size of the result; a null or empty pattern counts 0 and ends
    // here, so the loop below advances on each hit.
    const int occurrences = CountOccurrences(pattern);
    if (occurrences == 0)
        return 0;
    const int patternLength = Length(pattern);
    if (!replacement)
        replacement = "";
    const int replacementLength = Length(replacement);
    // For "a--b--c" with "--" replaced by "+", this is 7 + 2 * (1 - 2) = 5.
    const int newLength = GetLength() + occurrences * (replacementLength - patternLength);
    if (newLength == 0)
    {
        m_Text.Resize(0, true);
        return occurrences;
    }
    char* result = new char[newLength + 1];
    char* out = result;
    const char* in = GetString();
    // The search resumes behind each hit in the old text, so inserted replacements are not
    // searched again.
    for (const char* hit = std::strstr(in, pattern); hit; hit = std::strstr(in, pattern))
    {
        std::memcpy(out, in, static_cast<size_t>(hit - in));
        out += hit - in;
        std::memcpy(out, replacement, static_cast<size_t>(replacementLength));
        out += replacementLength;
        in = hit + patternLength;
    }
    // Copies what follows the last hit together with the terminator.
    std::strcpy(out, in);
    // Adopt frees the old buffer, so it must come after the last read through in.
    m_Text.Adopt(result, newLength + 1);
    return occurrences;
}

void CCharString::MakeLower()
{
    char* buffer = m_Text.GetData();
    const int length = GetLength();
    for (int i = 0; i < length; ++i)
        if (buffer[i] >= 'A' && buffer[i] <= 'Z')
            buffer[i] = static_cast<char>(buffer[i] - 'A' + 'a');
}

// Searching and comparing

int CCharString::Find(char c, int from) const { return FindChar(GetString(), c, from); }

int CCharString::ReverseFind(char c, int from) const
{
    const char* text = GetString();
    const int length = GetLength();
    // Starting at the length includes the terminator, so searching for NUL finds the length.
    const int start = (from < 0 || from > length) ? length : from;
    for (int i = start; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::FindString(const char* pattern, int from) const
{
    if (from >= GetLength())
        return -1;
    const char* text = GetString();
    const char* hit = std::strstr(text + from, pattern);
    return hit ? static_cast<int>(hit - text) : -1;
}

int CCharString::CountOccurrences(const char* text) const
{
    if (!text || !*text)
        return 0;
    const int n = Length(text);
    int count = 0;
    // Stepping by the whole pattern counts "aa" twice in "aaaa", the same walk that Replace makes.
    for (const char* hit = std::strstr(GetString(), text); hit; hit = std::strstr(hit + n, text))
        ++count;
    return count;
}

bool CCharString::operator==(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator==(const char* text) const { return std::strcmp(GetString(), text ? text : "") == 0; }

// strcmp orders by unsigned byte values, not by the rules of a language.
bool CCharString::operator<(const CCharString& other) const { return std::strcmp(GetString(), other.GetString()) < 0; }

bool CCharString::ToDouble(double& out) const { return ParseDouble(GetString(), out) > 0; }

} // namespace Core
} // namespace Orvex
