/*
 * Checks that the random generator keeps its values within the two bounds in either order, returns
 * the bound itself when both are equal, and scales the next draw of rand linearly between them.
 */
#include "core/CRandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Orvex::CoreUtilities::CRandomGenerator;

TEST(CRandomGenerator, ValuesStayBetweenMinimumAndMaximumInEitherOrder)
{
    CRandomGenerator generator;
    bool belowMiddle = false, aboveMiddle = false;
    for (int i = 0; i < 2000; ++i)
    {
        const float v = generator.GetRandomValue(-3.0f, 5.0f);
        ASSERT_GE(v, -3.0f);
        ASSERT_LE(v, 5.0f);
        // Seeing values on both sides of 1, the middle of -3 and 5, rules out a generator stuck in
        // one half.
        belowMiddle |= v < 1.0f;
        aboveMiddle |= v > 1.0f;
        const float w = generator.GetRandomValue(10.0f, 2.0f);
        ASSERT_LE(w, 10.0f);
        ASSERT_GE(w, 2.0f);
    }
    EXPECT_TRUE(belowMiddle && aboveMiddle);
}

TEST(CRandomGenerator, EqualBoundsGiveThatValue)
{
    CRandomGenerator generator;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(generator.GetRandomValue(0.75f, 0.75f), 0.75f);
}

TEST(CRandomGenerator, ScalesTheNextDrawOfTheLibraryGenerator)
{
    CRandomGenerator generator;
    std::srand(1234);
    const int r = std::rand();
    // Seeding again with the same number rewinds the sequence, so the generator's draw is the r
    // already read.
    std::srand(1234);
    // The draw is divided by 2 to the power of 31 and stretched over the width of 6 from 2; exact
    // equality needs the same order of float operations.
    const float expected = ((8.0f - 2.0f) * (1.0f / 2147483648.0f)) * static_cast<float>(r) + 2.0f;
    EXPECT_EQ(generator.GetRandomValue(2.0f, 8.0f), expected);
}
