/*
 * String helpers whose results do not depend on the process locale: letter case is folded for A to
 * Z only, and numbers are read with one shared "C" locale object. WildcardMatch scans forward and
 * goes back to a saved text position when that scan fails. The index searches measure the text
 * first and give -1 when there is no result.
 */
#include "core/CharStringFunctions.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace Orvex {
namespace Core {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool WildcardMatch(const char* text, const char* pattern, bool caseSensitive, char terminator)
{
    auto ended = [terminator](const char* s) { return *s == '\0' || *s == terminator; };
    auto equal = [caseSensitive](char a, char b) { return caseSensitive ? a == b : Lower(a) == Lower(b); };

    const char* t = text;
    const char* p = pattern;
    const char* resume = nullptr;    // pattern position just after the last '*' seen
    const char* backtrack = nullptr; // text position to retry from

    for (;;)
    {
        while (!ended(t))
        {
            if (!ended(p) && equal(*t, *p))
            {
                ++t;
                ++p;
            }
            else if (*p == '*')
            {
                ++p;
                if (ended(p))
                    return true;
                resume = p;
                backtrack = t;
            }
            else
            {
                if (!resume)
                    return false;
                // resume never stands at the pattern's end, so it can be read here. The mismatched
                // character may itself start the next try: with "aab" and "*ab" the second a fails
                // against b, then counts as the new first a.
                if (p != resume)
                {
                    p = resume;
                    if (equal(*t, *resume))
                        ++p;
                }
                ++t;
            }
        }
        while (!ended(p) && *p == '*')
            ++p;
        if (ended(p))
            return true;
        // The forward scan can run past a match: "aaab" against "*aab" reaches the end of the text
        // with pattern left over. Retries then work through the text from backtrack on, and the
        // one from index 1 succeeds.
        if (!resume || ended(backtrack))
            return false;
        t = backtrack;
        ++backtrack;
        p = resume;
    }
}

locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

bool HasWildcard(const char* text) { return text && std::strchr(text, '*') != nullptr; }

int ParseDouble(const char* text, double& out)
{
    if (!text)
        return 0;
    char* end = nullptr;
    out = strtod_l(text, &end, ClassicLocale());
    return static_cast<int>(end - text);
}

int ParseInteger(const char* text, int& out, int base)
{
    if (!text)
        return 0;
    char* end = nullptr;
    const long value = strtol_l(text, &end, base, ClassicLocale());
    // Beyond the int range the nearest end, as strtol does for long.
    out = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    // " 42px" in base 10 gives 42 and returns 3, the leading blank included. Without digits, out
    // becomes 0 and 0 is returned.
    return static_cast<int>(end - text);
}

bool StringsEqual(const char* a, const char* b)
{
    if (a && b)
        return std::strcmp(a, b) == 0;
    return !a && !b;
}

int StringLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

int FindChar(const char* text, char c, int from)
{
    const int length = StringLength(text);
    for (int i = from; i <= length; ++i)
        if (text[i] == c)
            return i;
    return -1;
}

int ReverseFindChar(const char* text, char c, int from)
{
    const int length = StringLength(text);
    const int start = (from <= 0 || from > length) ? length : from;
    for (int i = start; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

int FindFirstOf(const char* text, const char* chars, int from)
{
    // "ab,c" searched for "," from 1 gives 1, the distance from the start position, not the index
    // 2.
    if (from < StringLength(text))
        return static_cast<int>(std::strcspn(text + from, chars));
    return -1;
}

} // namespace Core
} // namespace Orvex
