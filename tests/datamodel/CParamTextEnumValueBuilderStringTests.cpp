/*
 * Tests the string object whose text, a list separated by semicolons, becomes the printed values
 * of a parameter description. Storing a new text builds a converter from the list and the
 * parameter's current minimum and installs it in the parameter. The converter then belongs to the
 * parameter and works without the builder. A later change of the minimum has no effect until
 * another text is stored.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamTextEnumValueBuilderString.h"
#include "tests/support/CountingListener.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;

namespace {

using OrvexTest::CCounter;

// The text comes from new[] and is released here after copying; the description must have a
// converter.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, &text);
    std::string result = text;
    delete[] text;
    return result;
}

// Spans three consecutive values from the minimum on, one for each entry of a list such as
// "Low;Mid;High".
CParamInfo Enumeration(float minimum)
{
    return CParamInfo(1, minimum, minimum + 2.0f, minimum, "Mode", "", "", nullptr, true);
}

} // namespace

TEST(CParamTextEnumValueBuilderString, MakesTheParameterPrintItsListFromTheMinimumOn)
{
    // Minimum and value both get 0.5 added and are then truncated towards zero; their difference
    // is the position in the list. With minimum 0.4 and value 2, 0.9 becomes 0 and 2.5 becomes 2,
    // which gives "High". A position before the first entry, as for value 1 with minimum 2, prints
    // the bounds text.
    const struct
    {
        float minimum;
        float value;
        const char* expected;
    } cases[] = {
        {2.0f, 3.0f, "Mid"},   {2.0f, 2.0f, "Low"},  {2.0f, 1.0f, "Out Of Bounds"},
        {-0.6f, 0.0f, "Low"},  // -0.1 truncates to the first value 0
        {-1.6f, -1.6f, "Low"}, // -1.1 truncates to the first value -1
        {-1.6f, -1.0f, "Mid"}, // the value -0.5 truncates to 0, one past the first
        {1.5f, 2.0f, "Low"},   {0.4f, 2.0f, "High"}, {3e38f, 0.0f, "Out Of Bounds"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.minimum);
        CParamInfo info = Enumeration(c.minimum);
        CParamTextEnumValueBuilderString builder(&info);
        builder.SetValue("Low;Mid;High");
        EXPECT_STREQ(builder.GetValue(), "Low;Mid;High");
        EXPECT_EQ(Text(info, c.value), c.expected);
    }
}

TEST(CParamTextEnumValueBuilderString, InstallsItsConverterOncePerNewText)
{
    CParamInfo info = Enumeration(0.0f);
    CParamTextEnumValueBuilderString builder(&info);
    EXPECT_STREQ(builder.GetValue(), "");
    EXPECT_EQ(Text(info, 0.0f), "0") << "nothing installed before the first text";

    // Connected after construction, so only the effects of storing texts are counted: one counter
    // for the parameter and one for the string.
    CCounter target;
    CCounter value;
    info.GetChangedEvent().Connect(&target);
    builder.GetValueChangedEvent().Connect(&value);

    builder.SetValue("Off;On");
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(value.count, 1);
    EXPECT_EQ(Text(info, 1.0f), "On");

    builder.SetValue("Off;On");
    EXPECT_EQ(target.count, 1) << "the same text changes nothing";
    EXPECT_EQ(value.count, 1);

    builder.SetValue("A;B;C");
    EXPECT_EQ(target.count, 2);
    EXPECT_EQ(Text(info, 2.0f), "C");

    // Null differs from the stored list, so it installs a new converter, one without an entry for
    // 0.
    builder.SetValue(nullptr);
    EXPECT_EQ(target.count, 3);
    EXPECT_EQ(Text(info, 0.0f), "Out Of Bounds");

    // The counters are destroyed before the objects whose events point to them, so they are
    // disconnected first.
    builder.GetValueChangedEvent().Disconnect(&value);
    info.GetChangedEvent().Disconnect(&target);
}

TEST(CParamTextEnumValueBuilderString, FollowsAMinimumChangedBetweenTexts)
{
    CParamInfo info = Enumeration(0.0f);
    CParamTextEnumValueBuilderString builder(&info);
    builder.SetValue("A;B");
    info.SetMin(5.0f);
    EXPECT_EQ(Text(info, 0.0f), "A") << "the first value is taken when a text is stored";
    // The text has to differ from the stored one, as the same text would be ignored and the old
    // first value 0 kept. Now 5 is the first value, so 7 is the third entry.
    builder.SetValue("A;B;C");
    EXPECT_EQ(Text(info, 5.0f), "A");
    EXPECT_EQ(Text(info, 7.0f), "C");
}

TEST(CParamTextEnumValueBuilderString, WithoutTargetOnlyStoresTheText)
{
    // Null is a valid target: there is no parameter to update, but the text must still be kept.
    CParamTextEnumValueBuilderString builder(nullptr);
    builder.SetValue("x;y");
    EXPECT_STREQ(builder.GetValue(), "x;y");
}

TEST(CParamTextEnumValueBuilderString, LeavesTheParameterAConverterOfItsOwn)
{
    CParamInfo info = Enumeration(0.0f);
    {
        CParamTextEnumValueBuilderString builder(&info);
        builder.SetValue("Low;High");
    }
    EXPECT_EQ(Text(info, 1.0f), "High") << "the description still prints when the string is gone";
    CParamInfo copy = Enumeration(0.0f);
    // The copy clones a converter whose builder is already gone, so the clone may not depend on
    // the builder either.
    copy.CopyFrom(info);
    EXPECT_EQ(Text(copy, 0.0f), "Low");
}
