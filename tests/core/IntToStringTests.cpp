/*
 * Checks that IntToString writes plain decimal digits, at both ends of the int range and under a
 * process locale that may group digits.
 */
#include "core/IntToString.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

using Orvex::Core::CCharString;
using Orvex::CoreUtilities::IntToString;

TEST(IntToString, WritesPlainDecimalText)
{
    struct Case
    {
        int value;
        const char* expected;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-12, "-12"}, {1000000, "1000000"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Longer than every expected text, so leftover characters or an old length would show
        // below.
        CCharString text("stale text that is longer");
        IntToString(c.value, text, true);
        EXPECT_STREQ(text.GetString(), c.expected);
        EXPECT_EQ(text.GetLength(), static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(IntToString, IgnoresAGroupingProcessLocale)
{
    // Copied, because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* grouping[] = {"en_US.UTF-8", "de_DE.UTF-8", "C.UTF-8"};
    for (const char* name : grouping)
        if (std::setlocale(LC_ALL, name) != nullptr)
            break;
    CCharString text;
    IntToString(12345, text, false);
    // Restored before the check, so other tests keep their locale.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_STREQ(text.GetString(), "12345");
}
