#pragma once

#include "core/CharStringFunctions.h"
#include "core/TDynamicVector.h"

namespace Orvex {
namespace Core {

/// The framework's owned, NUL-terminated 8-bit string. Reads never give a null pointer: a
/// string without text reads as "". Copies are deep.
///
/// The bool taken by the setters is the shrink flag of the buffer's resize: growth always
/// happens, memory is given back only when it is true. Buffers handed out (Detach, Duplicate)
/// or taken in (Attach, the adopting constructor) are array-new arrays, freed with delete[].
/// Texts taken from the string's own buffer are accepted as sources. Not synchronised.
class CCharString
{
public:
    // Construction and ownership

    CCharString();
    /// A copy of `text`; null gives the empty text with no buffer.
    CCharString(const char* text);
    CCharString(const CCharString& other);
    /// With `adopt`, takes ownership of the array-new `buffer` without copying; otherwise
    /// copies it. Null gives the empty text with no buffer.
    CCharString(char* buffer, bool adopt);
    ~CCharString();

    /// Returns the buffer (null when there is none) and leaves the string empty with no
    /// buffer. The caller frees it with delete[].
    char* Detach();
    /// Frees the current buffer and takes ownership of the array-new `buffer` (null: empty).
    void Attach(char* buffer);
    /// A new array holding the text and its terminator (1 byte for an empty string); the
    /// caller frees it with delete[].
    char* Duplicate() const;

    // Access

    /// The text, never null.
    const char* GetString() const { return m_Text.GetCount() < 2 ? EmptyText() : m_Text.GetData(); }
    operator const char*() const { return GetString(); }
    int GetLength() const { return m_Text.GetCount() > 0 ? m_Text.GetCount() - 1 : 0; }
    /// Pointer into the text at `index` (the terminator at the length); null when index < 0
    /// or index > length.
    const char* GetStringFrom(int index) const;

    // Assignment

    CCharString& operator=(const char* text);
    CCharString& operator=(const CCharString& other);
    /// Null always empties the buffer with shrinking allowed.
    void Assign(const char* text, bool allowShrink = true);
    void Assign(const CCharString& other, bool allowShrink = true);
    /// The first n characters of `source` (all of it when n >= its length; empty when n <= 0).
    void AssignLeft(const CCharString& source, int n, bool allowShrink = true);
    /// Characters `start` to `end` inclusive of `source`; `end` is clamped to its last
    /// character. Empty when start is at or beyond its length or the range is empty.
    void AssignSubString(const CCharString& source, int start, int end, bool allowShrink = true);
    /// out = characters start to end of this string, shrinking allowed.
    void GetSubString(int start, int end, CCharString& out) const;
    /// Empties the text (count 0).
    void Clear(bool allowShrink = true);
    /// Room for n characters, keeping the text; with shrinking allowed the capacity may fall
    /// to what the growth rule gives for n + 1, never below the current count.
    void Reserve(int n, bool allowShrink = false);
    /// Cuts the text to n characters (n <= 0 counts as 0); nothing when it is not longer.
    void Truncate(int n, bool allowShrink = false);
    /// printf-formatted text ("C" locale) written into the buffer, without shrinking. Reserve
    /// the room first; a longer text grows the buffer.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Appending and editing

    /// Null or "" change nothing.
    void Append(const char* text, bool allowShrink = false);
    /// Exactly n bytes of `data` (not examined for NUL), then a terminator. `data` not null.
    void Append(const char* data, int n, bool allowShrink = false);
    void Append(const CCharString& other, bool allowShrink = false);
    /// Inserts `text` before the character at `position` (the length appends); nothing when
    /// text is null or position is outside 0 to length.
    void Insert(const char* text, int position);
    /// Replaces every non-overlapping occurrence of `pattern`, left to right, and returns how
    /// many there were. `replacement` must not be null ("" removes the occurrences).
    int Replace(const char* pattern, const char* replacement);
    /// 'A' to 'Z' become 'a' to 'z'; every other byte stays.
    void MakeLower();

    // Searching and comparing (-1: not found)

    /// First index i, from <= i <= length, with text[i] == c (NUL finds the length).
    int Find(char c, int from = 0) const;
    /// Last index i <= from with text[i] == c; from < 0 or from > length starts at the length.
    int ReverseFind(char c, int from = -1) const;
    /// First occurrence of `pattern` at or after `from`; -1 when from >= length; an empty
    /// pattern gives `from`. `pattern` must not be null.
    int FindString(const char* pattern, int from = 0) const;
    /// Number of non-overlapping occurrences; 0 for a null or empty `text`.
    int CountOccurrences(const char* text) const;

    /// A null pointer compares as "".
    bool operator==(const CCharString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const CCharString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator<(const CCharString& other) const;

    /// out = the number at the start of the text ("C" locale); true when one was read.
    bool ToDouble(double& out) const;

private:
    typedef TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> CTextVector;

    // The text vector with the adopt and release operations that the string needs.
    class CTextBuffer : public CTextVector
    {
    public:
        void Adopt(char* buffer, int count);
        char* Release();
        bool Holds(const char* p) const { return m_pData && p >= m_pData && p < m_pData + m_nCapacity; }
    };

    static const char* EmptyText();
    // this = length bytes of text; text may lie in this string's own buffer.
    void SetText(const char* text, int length, bool allowShrink);

    CTextBuffer m_Text;
};

inline bool operator==(const char* text, const CCharString& string) { return string == text; }
inline bool operator!=(const char* text, const CCharString& string) { return string != text; }

} // namespace Core
} // namespace Orvex
