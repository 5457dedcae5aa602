/*
 * Checks that setting a TValue stores and notifies real changes only, and that a text value can be
 * set from a pointer into its own buffer. A counter connected to the change event shows how often
 * listeners ran.
 */
#include "core/ICommand.h"
#include "core/TValue.h"

#include <gtest/gtest.h>

#include <limits>
#include "tests/support/CountingListener.h"

using namespace Orvex;

namespace {

using CCount = OrvexTest::CCounter;

} // namespace

TEST(TValue, StoresAndNotifiesOnlyRealChangesAndNeverANaN)
{
    Core::TValue<float> value(0.5f);
    CCount changes;
    value.GetValueChangedEvent().Connect(&changes);
    value.SetValue(0.5f);
    EXPECT_EQ(0, changes.count);
    value.SetValue(-2.0f);
    EXPECT_EQ(-2.0f, value.GetValue());
    // NaN compares unequal to everything, itself included, so a plain inequality test would accept
    // it as a change.
    value.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(-2.0f, value.GetValue());
    EXPECT_EQ(1, changes.count);

    Core::TValue<bool> flag(true);
    flag.GetValueChangedEvent().Connect(&changes);
    flag.SetValue(true);
    flag.SetValue(false);
    EXPECT_FALSE(flag.GetValue());
    // The counter is shared with the float above: one change there plus one here.
    EXPECT_EQ(2, changes.count);
}

TEST(TValue, ATextValueTakesAPartOfItsOwnText)
{
    struct Case
    {
        const char* label;
        int offset; // where in the held text the new text starts
        const char* expected;
    };
    const Case cases[] = {
        {"its tail", 2, "cdefgh"},
        {"its last character", 7, "h"},
        {"its end", 8, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Core::TValue<const char*> text("abcdefgh");
        CCount changes;
        text.GetValueChangedEvent().Connect(&changes);
        // The argument points into the text being replaced, so it must be copied before the old
        // buffer is released or overwritten. Offset 8 is the terminator and yields an empty text.
        text.SetValue(text.GetValue() + c.offset);
        EXPECT_STREQ(c.expected, text.GetValue());
        EXPECT_EQ(1, changes.count);
        // The counter is declared after the text and is destroyed first, so it is disconnected
        // while both still exist.
        text.GetValueChangedEvent().Disconnect(&changes);
    }
}
