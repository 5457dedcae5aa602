/*
 * Pins how a name is shortened to a maximum length, both as a whole and pass by pass.
 * AbbreviateName removes spaces first, then works through the words with gentler removals before
 * harsher ones, and cuts the end only when nothing else is left to drop. The word passes take the
 * number of characters still to lose, change the word in place and return what remains of that
 * number. They stop as soon as it reaches zero, so a name loses no more than it must.
 */
#include "core/NameShortener.h"

#include <gtest/gtest.h>

#include <string>

using Orvex::Core::CCharString;
using namespace Orvex::CoreUtilities;

TEST(AbbreviateName, ShortensWordByWordBeforeCuttingTheEnd)
{
    // With a maximum of 5, "MidSideGain" loses its vowels to become "MdSdGn", still one too long;
    // the lower-case pass then starts at the first word and gives "MSdGn". "Parameter" becomes
    // "Prmtr" without its vowels and then loses the inner t. "Bookkeeper" becomes "Bkkpr", and
    // dropping one k of the pair is enough.
    struct Case
    {
        const char* text;
        int maximum;
        const char* expected;
    } cases[] = {
        {"Mid Side Gain", 13, "Mid Side Gain"}, // exactly at the maximum
        {"Mid Side Gain", 20, "Mid Side Gain"},
        {"Mid Side Gain", 12, "Mid SideGain"}, // removing spaces is enough, last ones first
        {"Mid Side Gain", 11, "MidSideGain"},
        {"Mid Side Gain", 8, "MdSdGain"}, // vowels, word by word
        {"Mid Side Gain", 5, "MSdGn"},    // down to the last letters
        {"Parameter", 4, "Prmr"},         // lower case goes from the inside out
        {"Bookkeeper", 4, "Bkpr"},        // doubled letters after the vowels
        {"a - b", 2, "ab"},               // a lone punctuation word goes
        {"  ab  ", 2, "ab"},              // leading and trailing spaces count
        {"XYZ", 2, "XY"},                 // nothing removable: the end is cut
        {"(x)", 1, "("},                  // parentheses only fall to the cut
        {"Gain", 0, ""},
        {"", 3, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " at most " + std::to_string(c.maximum));
        const CCharString result = AbbreviateName(CCharString(c.text), c.maximum);
        EXPECT_STREQ(result.GetString(), c.expected);
        EXPECT_LE(result.GetLength(), c.maximum < 0 ? 0 : c.maximum);
    }
}

TEST(AbbreviateName, BytesAbove127AreNeitherPunctuationNorLowerCase)
{
    // Latin-1 lower-case letters: only the final cut removes them.
    const CCharString text("\xe9\xe8\xe7");
    // One byte too many, and the last one goes. Lower-case letters would lose an inner one
    // instead, as "abcd" does when it becomes "abd".
    EXPECT_STREQ(AbbreviateName(text, 2).GetString(), "\xe9\xe8");
}

TEST(RemoveSpacesToFit, DropsTheSpacesNearestTheEnd)
{
    // "a b c d" has 7 characters: a maximum of 6 costs the last space, and 5 the last two.
    struct Case
    {
        const char* text;
        int maximum;
        const char* expected;
    } cases[] = {
        {"a b c d", 6, "a b cd"}, {"a b c d", 5, "a bcd"}, {"a  b", 3, "a b"}, {"a b", 5, "a b"}, {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(RemoveSpacesToFit(CCharString(c.text), c.maximum).GetString(), c.expected);
    }
}

TEST(SplitWords, AppendsRunsOfNonSpaceCharactersOnly)
{
    std::vector<CCharString> words;
    // Already in the list, to show that SplitWords appends and does not clear.
    words.push_back(CCharString("kept"));
    SplitWords(CCharString("  one two  three "), words);
    // Stops the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_STREQ(words[0].GetString(), "kept");
    EXPECT_STREQ(words[1].GetString(), "one");
    EXPECT_STREQ(words[2].GetString(), "two");
    EXPECT_STREQ(words[3].GetString(), "three");
}

TEST(WordPasses, RemoveOnlyWhileExcessRemainsAndReturnWhatIsLeft)
{
    // "aeiouy" loses five letters, leaving 9 - 5 = 4: y counts as a vowel, and the first letter
    // stays. Capital vowels stay too, as in "AbE". Parentheses survive the punctuation pass, yet a
    // doubled one is reduced to one. The lower-case pass also takes the full stop in "Ab.C", so 9
    // - 2 = 7 is left.
    struct Case
    {
        int (*pass)(CCharString&, int);
        const char* passName;
        const char* word;
        int excess;
        const char* expected;
        int left;
    } cases[] = {
        {RemovePunctuationToFit, "punctuation", "a.b,c", 5, "abc", 3},
        {RemovePunctuationToFit, "punctuation", "a.b,c", 1, "a.bc", 0},
        {RemovePunctuationToFit, "punctuation", "-", 1, "", 0},
        {RemovePunctuationToFit, "punctuation", "(a)", 2, "(a)", 2},
        {RemoveVowelsToFit, "vowels", "aeiouy", 9, "a", 4},
        {RemoveVowelsToFit, "vowels", "AbE", 9, "AbE", 9},
        {RemoveVowelsToFit, "vowels", "e", 1, "e", 1},
        {RemoveDoubledLettersToFit, "doubled", "Mxxx", 9, "Mx", 7},
        {RemoveDoubledLettersToFit, "doubled", "((a))", 9, "(a)", 7},
        {RemoveLowerCaseToFit, "lower case", "abcd", 1, "abd", 0},
        {RemoveLowerCaseToFit, "lower case", "abcd", 2, "ad", 0},
        {RemoveLowerCaseToFit, "lower case", "abcd", 9, "a", 6},
        {RemoveLowerCaseToFit, "lower case", "Ab.C", 9, "AC", 7},
        {RemoveLowerCaseToFit, "lower case", "x", 1, "x", 1},
        {RemoveLowerCaseToFit, "lower case", "abcd", 0, "abcd", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.passName) + " on " + c.word + " with " + std::to_string(c.excess));
        CCharString word(c.word);
        // Must run before the text check, because the pass edits word in place.
        EXPECT_EQ(c.pass(word, c.excess), c.left);
        EXPECT_STREQ(word.GetString(), c.expected);
    }
}
