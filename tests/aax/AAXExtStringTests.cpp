/*
 * Checks the string class: reading a number from the start of a text, null handling, and copies
 * that share nothing with their source.
 */
#include <gtest/gtest.h>

#include "aaxplugin/AAXExtString.h"

using OrvexExt::AAXPlugin::AAXExtString;

TEST(AAXExtString, ToDoubleReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {" 12.5", true, 12.5}, {"12x", true, 12.0}, {"7.5 dB", true, 7.5}, {"-60", true, -60.0},
        {"x", false, 0.0},     {"", false, 0.0},    {"dB", false, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A failed conversion writes 0.0, so the start value of 99 must be overwritten in each
        // case.
        double value = 99.0;
        EXPECT_EQ(AAXExtString(c.text).ToDouble(&value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(AAXExtString, NullTextsAreEmptyAndCopiesAreIndependent)
{
    AAXExtString empty(static_cast<const char*>(nullptr));
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_STREQ(empty.Get(), "");
    EXPECT_EQ(empty.MaxLength(), 4294967294u);

    AAXExtString source("Gain");
    AAX_IString& asInterface = source;
    AAXExtString copy;
    // The casts select the assignment operator of the interface instead of the class's own copy
    // assignment.
    static_cast<AAX_IString&>(copy) = asInterface;
    source.Set("Other");
    EXPECT_STREQ(copy.Get(), "Gain");

    copy.Append(" (M)");
    // Appending null leaves the text alone, whereas assigning null empties it.
    copy.Append(nullptr);
    EXPECT_STREQ(copy.Get(), "Gain (M)");
    EXPECT_EQ(copy.Length(), 8u);
    copy = static_cast<const char*>(nullptr);
    EXPECT_STREQ(copy.Get(), "");
}
