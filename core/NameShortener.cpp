/*
 * Shrinks a text to a byte limit in steps that cost more and more readability. AbbreviateName
 * counts how many bytes are too many; if dropping spaces covers that, RemoveSpacesToFit does the
 * whole job. Otherwise SplitWords cuts the text into words and the four word passes run over them,
 * handing the remaining excess from word to word and pass to pass until it reaches zero. The
 * passes share RemoveToFit and differ only in visiting order and in which characters they give up.
 */
#include "core/NameShortener.h"

#include <string>

namespace Orvex {
namespace CoreUtilities {

using Core::CCharString;

namespace {

// "C" locale classes, decided here so that the process locale cannot change them.
bool IsPunctuation(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    // Codes 40 and 41 lie inside the first range below, so they have to be excluded before it is
    // tested.
    if (u == '(' || u == ')')
        return false;
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// Drops the characters that drop() selects, visiting the indexes in the order given, while
// excess remains. The tests read the word as it was when the pass started.
template <typename Order, typename Drop>
int RemoveToFit(CCharString& word, int excess, Order visitOrder, Drop drop)
{
    const std::string original = word.GetString();
    const int length = static_cast<int>(original.size());
    std::vector<bool> dropped(original.size(), false);
    for (int index : visitOrder(length))
    {
        if (excess <= 0)
            break;
        if (drop(original, index))
        {
            // Characters are only marked here and removed after the loop, because the visiting
            // order holds indexes into the unshortened word.
            dropped[index] = true;
            --excess;
        }
    }
    std::string kept;
    for (int i = 0; i < length; ++i)
        if (!dropped[i])
            kept += original[i];
    word.Assign(kept.c_str());
    return excess;
}

std::vector<int> LastToFirst(int length)
{
    std::vector<int> order;
    for (int i = length - 1; i >= 0; --i)
        order.push_back(i);
    return order;
}

// The inner characters from the end, then the last one; the first is never visited.
std::vector<int> InnerThenLast(int length)
{
    std::vector<int> order;
    for (int i = length - 2; i >= 1; --i)
        order.push_back(i);
    if (length >= 2)
        order.push_back(length - 1);
    return order;
}

} // namespace

int RemovePunctuationToFit(CCharString& word, int excess)
{
    return RemoveToFit(word, excess, LastToFirst, [](const std::string& w, int i) { return IsPunctuation(w[i]); });
}

int RemoveVowelsToFit(CCharString& word, int excess)
{
    // Index 0 is spared so that a word keeps its initial; capital vowels stay too, since the test
    // knows lower case only.
    return RemoveToFit(word, excess, LastToFirst, [](const std::string& w, int i) { return i > 0 && IsVowel(w[i]); });
}

int RemoveDoubledLettersToFit(CCharString& word, int excess)
{
    // Any repeated byte counts, digits included, and a run shrinks to its first character: "Hall"
    // becomes "Hal" when excess is at least 1.
    return RemoveToFit(word, excess, LastToFirst,
                       [](const std::string& w, int i) { return i > 0 && w[i] == w[i - 1]; });
}

int RemoveLowerCaseToFit(CCharString& word, int excess)
{
    return RemoveToFit(word, excess, InnerThenLast,
                       [](const std::string& w, int i) { return IsLowerCase(w[i]) || IsPunctuation(w[i]); });
}

void SplitWords(const CCharString& text, std::vector<CCharString>& words)
{
    const char* s = text.GetString();
    const int length = text.GetLength();
    int start = 0;
    while (start < length)
    {
        while (start < length && s[start] == ' ')
            ++start;
        int end = start;
        while (end < length && s[end] != ' ')
            ++end;
        // Trailing spaces leave start and end both at the length, and no empty word may be added
        // for them.
        if (end > start)
        {
            CCharString word;
            word.Append(s + start, end - start);
            words.push_back(word);
        }
        start = end;
    }
}

CCharString RemoveSpacesToFit(const CCharString& text, int maximum)
{
    // Zero or less removes nothing. With "A B C" and maximum 4 it is 1: the space before C goes,
    // the one before B stays, giving "A BC".
    int toRemove = text.GetLength() - maximum;
    const std::string source = text.GetString();
    // Walk the pieces between spaces from the last one back to the first.
    std::string result;
    std::size_t end = source.size();
    for (;;)
    {
        // A space at index 0 makes end 0; without the test, end - 1 would wrap round, rfind would
        // search the whole text again and the loop would never finish.
        const std::size_t space = end == 0 ? std::string::npos : source.rfind(' ', end - 1);
        const std::size_t start = space == std::string::npos ? 0 : space + 1;
        result.insert(0, source, start, end - start);
        if (space == std::string::npos)
            break;
        if (toRemove > 0)
            --toRemove;
        else
            result.insert(0, 1, ' ');
        end = space;
    }
    return CCharString(result.c_str());
}

CCharString AbbreviateName(const CCharString& text, int maximum)
{
    int excess = text.GetLength() - maximum;
    if (excess < 0)
        return text;

    const char* s = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i)
        if (s[i] == ' ')
            --excess;
    // Spaces alone are enough, so the words stay intact and only as many spaces go as needed.
    if (excess <= 0)
        return RemoveSpacesToFit(text, maximum);

    std::vector<CCharString> words;
    SplitWords(text, words);
    int (*const passes[])(CCharString&, int) = {RemovePunctuationToFit, RemoveVowelsToFit, RemoveDoubledLettersToFit,
                                                RemoveLowerCaseToFit};
    // Each pass covers the words from left to right before the next one starts. "Main Output
    // Level" with maximum 10 has 7 bytes too many, 5 after its two spaces; the vowel pass takes 2
    // from Main, 2 from Output and 1 from Level, giving "MnOtptLevl".
    for (auto pass : passes)
    {
        for (CCharString& word : words)
        {
            if (excess <= 0)
                break;
            excess = pass(word, excess);
        }
        if (excess <= 0)
            break;
    }

    CCharString result;
    for (const CCharString& word : words)
        result.Append(word);
    // The passes can run out of characters to remove: "ABCDEF" with maximum 4 loses nothing in
    // them, still has excess 2 and is cut to "ABCD".
    if (excess > 0)
        result.Truncate(result.GetLength() - excess, true);
    return result;
}

} // namespace CoreUtilities
} // namespace Orvex
