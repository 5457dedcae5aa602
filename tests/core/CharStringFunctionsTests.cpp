/*
 * Pins down the wildcard matcher, the number parsers and the C string helpers, including what they
 * do with null. Table-driven cases feed one function per row, and SCOPED_TRACE names the row when
 * it fails. The parse tests check two results of a call, the count of characters read and the
 * value written through the reference, so that a failed read can be told from a parsed zero. The
 * tests share no data, but one changes the numeric locale of the whole process and has to put it
 * back.
 */
#include "core/CharStringFunctions.h"
#include "core/CCharEquals.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

using namespace Orvex::Core;

TEST(WildcardMatch, StarMatchesAnyRunAndNothingElseIsSpecial)
{
    struct Row
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        // Ends both strings early: with ';', "name;rest" against "na*;other" compares only "name"
        // with "na*", and so matches.
        char terminator;
        bool matches;
    };
    // The "a*bcd" rows need a second try: in "abcbcd" the first "bc" is followed by b, so the star
    // has to take in "bc" as well before the tail fits.
    const Row rows[] = {
        {"xyz", "x*", true, '\0', true},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"", "x", true, '\0', false},
        {"xyz", "", true, '\0', false},
        {"xyz", "XYZ", true, '\0', false},
        {"xyz", "XYZ", false, '\0', true},
        {"xYz", "X*Z", false, '\0', true},
        {"xyz", "x?z", true, '\0', false},
        {"x?z", "x?z", true, '\0', true},
        {"aaaq", "*aaq", true, '\0', true},
        {"wxyz", "w*y", true, '\0', false},
        {"wxyz", "w*z", true, '\0', true},
        {"x*z", "x*", true, '\0', false},
        {"xyz", "*", true, '\0', true},
        {"xyz", "**z", true, '\0', true},
        {"xyz", "x**", true, '\0', true},
        {"abcbcd", "a*bcd", true, '\0', true},
        {"abcbce", "a*bcd", true, '\0', false},
        {"xyz", "xyz*", true, '\0', true},
        {"xy.png", "*.png", true, '\0', true},
        {"xy.pngx", "*.png", true, '\0', false},
        {"name;rest", "name", true, ';', true},
        {"name;rest", "na*;other", true, ';', true},
        {"nam;rest", "name", true, ';', false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "'" << row.text << "' against '" << row.pattern << "'");
        EXPECT_EQ(row.matches, WildcardMatch(row.text, row.pattern, row.caseSensitive, row.terminator));
    }
    EXPECT_TRUE(HasWildcard("a*"));
    EXPECT_FALSE(HasWildcard("a?"));
    EXPECT_FALSE(HasWildcard(nullptr));
}

TEST(ParseNumbers, ReportTheCharactersReadInTheClassicLocale)
{
    double d = -1;
    EXPECT_EQ(4, ParseDouble("12.5x", d));
    EXPECT_EQ(12.5, d);
    EXPECT_EQ(0, ParseDouble("x", d));
    // Set anew because nothing is asserted about d after the failed read of "x". For null the old
    // value has to stay.
    d = 7;
    EXPECT_EQ(0, ParseDouble(nullptr, d));
    EXPECT_EQ(7, d);

    int i = -1;
    EXPECT_EQ(2, ParseInteger("ff", i, 16));
    EXPECT_EQ(255, i);
    // The sign counts as a character read and the space ends the number, hence 3.
    EXPECT_EQ(3, ParseInteger("-42 ", i, 10));
    EXPECT_EQ(-42, i);
    i = 9;
    EXPECT_EQ(0, ParseInteger(nullptr, i, 10));
    EXPECT_EQ(9, i);

    // A process locale with a decimal comma does not change what is read.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    {
        // A parser that followed the locale would stop at the point, returning 2 and the value 12.
        EXPECT_EQ(4, ParseDouble("12.5x", d));
        EXPECT_EQ(12.5, d);
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(ParseNumbers, AnIntegerBeyondTheIntRangeReadsAsTheNearestEndNotAsAnotherNumber)
{
    struct Row
    {
        const char* text;
        int base;
        int value;
        int consumed;
    };
    // 4294967306 is 2^32 + 10, so cutting it to 32 bits would give 10, and hexadecimal 100000000
    // would give 0. The digits beyond the range still count as read, which lets a caller find the
    // "px" after the number.
    const Row rows[] = {
        {"2147483647", 10, INT_MAX, 10},   {"2147483648", 10, INT_MAX, 10},
        {"4294967306px", 10, INT_MAX, 10}, {"-2147483648", 10, INT_MIN, 11},
        {"-2147483649", 10, INT_MIN, 11},  {"99999999999999999999999", 10, INT_MAX, 23},
        {"100000000", 16, INT_MAX, 9},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        int value = 0;
        EXPECT_EQ(row.consumed, ParseInteger(row.text, value, row.base));
        EXPECT_EQ(row.value, value);
    }
}

TEST(StringFunctions, FindAndCompareNulTerminatedTexts)
{
    EXPECT_TRUE(StringsEqual("a", "a"));
    EXPECT_FALSE(StringsEqual("a", "b"));
    // Null equals only null; it is not treated as an empty text.
    EXPECT_TRUE(StringsEqual(nullptr, nullptr));
    EXPECT_FALSE(StringsEqual("", nullptr));
    EXPECT_FALSE(StringsEqual(nullptr, ""));
    EXPECT_EQ(0, StringLength(nullptr));
    EXPECT_EQ(3, StringLength("abc"));

    struct Row
    {
        char operation; // f: FindChar, r: ReverseFindChar, o: FindFirstOf
        const char* text;
        // For f and r only the first character is used, so "" searches for the terminating NUL,
        // found at index 2 of "xy". For o each character is a candidate.
        const char* what;
        int from;
        int expected;
    };
    // A FindFirstOf that finds nothing returns the length, 3 for "abc", but a start at the end
    // returns -1. For ReverseFindChar a start of 0 or below covers the whole text.
    const Row rows[] = {
        {'f', "xy", "", 0, 2},     {'f', "xy", "x", 3, -1},  {'f', "xyx", "x", 1, 2},  {'r', "xyx", "x", 0, 2},
        {'r', "xyx", "x", 1, 0},   {'r', "xyx", "x", -2, 2}, {'r', "xyx", "q", 0, -1}, {'o', "a,b;c", ";,", 0, 1},
        {'o', "a,b;c", ";", 1, 2}, {'o', "abc", ";", 0, 3},  {'o', "abc", ";", 3, -1}, {'o', "", ";", 0, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.operation << " " << row.text << " '" << row.what << "' " << row.from);
        int found = 0;
        switch (row.operation)
        {
            case 'f':
                found = FindChar(row.text, row.what[0], row.from);
                break;
            case 'r':
                found = ReverseFindChar(row.text, row.what[0], row.from);
                break;
            default:
                found = FindFirstOf(row.text, row.what, row.from);
                break;
        }
        EXPECT_EQ(row.expected, found);
    }

    Orvex::CoreUtilities::CCharEquals equals;
    EXPECT_TRUE(equals.Equals("k", "k"));
    EXPECT_FALSE(equals("k", "K"));
}
