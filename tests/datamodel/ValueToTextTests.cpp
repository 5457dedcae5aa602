/*
 * Checks the converters that turn a parameter value into display text: a formatted number inside a
 * template, the fields of a parameter description, and names picked from a list. The first test
 * runs all three through one table, and the others cover number formats, length limit, locale,
 * change notifications and cloning. Each conversion goes through a helper that takes over the
 * returned buffer. The expected texts are compared byte for byte, so rounding, suffixes and
 * template handling are all fixed here.
 */
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamDataToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CountingListener.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;

namespace {

using OrvexTest::CCounter;

// The converter hands over an array that the caller must free with delete[]. A null result becomes
// a visible mark, so it cannot pass for an empty text.
std::string Text(const IParamValueToText& converter, float value)
{
    char* text = nullptr;
    converter.ValueToText(value, &text);
    std::string result = text ? text : "<null>";
    delete[] text;
    return result;
}

// Digits of -1, the converter's initial setting, leave the number unrounded.
std::shared_ptr<IParamValueToText> Number(const char* format, bool si, const char* textTemplate, int digits = -1)
{
    auto converter = std::make_shared<CParamValueToText>(format, si, textTemplate);
    converter->SetSignificantDigits(digits);
    return converter;
}

// Two formats are in play: {value} uses the converter's own "%.1f", while {text_value} goes
// through the converter inside the description, so 3 prints as 3.0 and as +3.0. The description is
// a local that ends with this call, so the result depends on the converter keeping a copy.
std::shared_ptr<IParamValueToText> GainData(const char* textTemplate)
{
    auto converter = std::make_shared<CParamDataToText>("%.1f", false, textTemplate);
    CParamInfo gain(2, -60.0f, 60.0f, 0.0f, "Gain", "dB", "level", new CParamValueToText("%+.1f", false, "{value}"),
                    true);
    converter->SetParamInfo(gain);
    return converter;
}

// The first name in the list stands for the value given as first, and the following names count up
// from there.
std::shared_ptr<IParamValueToText> Enum(const char* list, int first)
{
    return std::make_shared<CEnumToText>(list, first);
}

// The converter is held by shared pointer through its interface, so one table can mix all three
// kinds.
struct CTextCase
{
    const char* what;
    std::shared_ptr<IParamValueToText> converter;
    float value;
    std::string expected;
};

} // namespace

// Rounding to digits comes before the suffix and the format: 12345 with three digits becomes
// 12300, and with SI 12.3k. Below 1 the zeros after the point count as digits, so 0.012345 with
// two digits becomes 0.01. In templates a doubled brace prints one brace, and an unknown token is
// copied as it stands.
TEST(ValueToText, GivesEveryTextByteForByte)
{
    // NaN and infinity must pass through rounding, suffix choice and the conversion to a list
    // index, where a plain cast to an integer would be undefined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Suffixes start at 1000 upwards and below 0.001 downwards, so 0.002 stays plain while 0.0005
    // becomes 0.50m. Negative numbers and those beyond tera get none. Names are chosen as if 0.5
    // were added and the fraction cut off: 0.6 gives 1.1 and so index 1, -1 gives -0.5 and so
    // index 0, and -1.6 gives -1.1, which is out of bounds.
    const CTextCase cases[] = {
        {"plain", Number("%.2f", false, "{value}"), 3.14159f, "3.14"},
        {"text around", Number("%.2f", false, "Gain: {value} dB"), 1.5f, "Gain: 1.50 dB"},
        {"escaped brace", Number("%.0f", false, "a{{b{value}"), 7.0f, "a{b7"},
        {"unmatched brace", Number("%.0f", false, "x{y"), 7.0f, "x{y"},
        {"unknown token", Number("%.0f", false, "{foo}"), 7.0f, "{foo}"},
        {"unknown token then value", Number("%.0f", false, "{foo}={value}"), 7.0f, "{foo}=7"},
        {"brace inside a token copied once", Number("%.0f", false, "{a{b}"), 7.0f, "{a{b}"},
        {"two values", Number("%.0f", false, "{value}/{value}"), 7.0f, "7/7"},
        {"empty template", Number("%.0f", false, ""), 7.0f, ""},
        {"digits 3", Number("%.0f", false, "{value}", 3), 12345.0f, "12300"},
        {"digits 3 negative", Number("%.0f", false, "{value}", 3), -12345.0f, "-12300"},
        {"digits 3 zero", Number("%.0f", false, "{value}", 3), 0.0f, "0"},
        {"digits 2 below 0.1", Number("%.4f", false, "{value}", 2), 0.012345f, "0.0100"},
        {"digits 0 is off", Number("%.1f", false, "{value}", 0), 12345.0f, "12345.0"},
        // Beyond what a double holds the digits change nothing, where the scale would overflow.
        {"digits 17", Number("%.9g", false, "{value}", 17), 0.1f, "0.100000001"},
        {"digits 309", Number("%.9g", false, "{value}", 309), 0.1f, "0.100000001"},
        {"digits 400 of the largest float", Number("%.9g", false, "{value}", 400), 3.40282347e38f, "3.40282347e+38"},
        {"digits 2147483647 of the smallest float", Number("%.9g", false, "{value}", 2147483647), 1.4e-45f,
         "1.40129846e-45"},
        {"digits 3 with SI", Number("%.1f", true, "{value}", 3), 12345.0f, "12.3k"},
        {"SI kilo", Number("%.2f", true, "{value}"), 2000.0f, "2.00k"},
        {"SI none below kilo", Number("%.2f", true, "{value}"), 999.0f, "999.00"},
        {"SI none at 0.5", Number("%.2f", true, "{value}"), 0.5f, "0.50"},
        {"SI none at 0.002", Number("%.2f", true, "{value}"), 0.002f, "0.00"},
        {"SI milli", Number("%.2f", true, "{value}"), 0.0005f, "0.50m"},
        {"SI milli small", Number("%.2f", true, "{value}"), 0.000002f, "0.00m"},
        {"SI micro", Number("%.2f", true, "{value}"), 0.0000005f, "0.50\xB5"},
        {"SI nano", Number("%.2f", true, "{value}"), 0.0000000005f, "0.50n"},
        {"SI negative", Number("%.2f", true, "{value}"), -2000.0f, "-2000.00"},
        {"SI mega", Number("%.1f", true, "{value}"), 2.5e6f, "2.5M"},
        {"SI giga", Number("%.1f", true, "{value}"), 2.5e9f, "2.5G"},
        {"SI tera", Number("%.1f", true, "{value}"), 2.5e12f, "2.5T"},
        {"SI beyond tera", Number("%.0f", true, "{value}"), 1125899906842624.0f, "1125899906842624"},
        {"SI zero", Number("%.2f", true, "{value}"), 0.0f, "0.00"},
        {"SI infinity", Number("%.2f", true, "{value}", 3), inf, "inf"},
        {"SI NaN", Number("%.2f", true, "{value}", 3), nan, "nan"},
        {"data text value and unit", GainData("{text_value} {unit}"), 3.0f, "+3.0 dB"},
        {"data fields", GainData("{name}|{comment}|{min}|{max}|{default}|{value}"), 3.0f,
         "Gain|level|-60.0|60.0|0.0|3.0"},
        {"enum 0", Enum("Off;On", 0), 0.0f, "Off"},
        {"enum 0.6", Enum("Off;On", 0), 0.6f, "On"},
        {"enum 1.4", Enum("Off;On", 0), 1.4f, "On"},
        {"enum 2", Enum("Off;On", 0), 2.0f, "Out Of Bounds"},
        {"enum -1", Enum("Off;On", 0), -1.0f, "Off"},
        {"enum -0.6", Enum("Off;On", 0), -0.6f, "Off"},
        {"enum -1.6", Enum("Off;On", 0), -1.6f, "Out Of Bounds"},
        {"enum empty item", Enum("A;;C", 5), 6.0f, ""},
        {"enum after empty item", Enum("A;;C", 5), 7.0f, "C"},
        {"enum below first value", Enum("A;;C", 5), 4.0f, "Out Of Bounds"},
        {"enum empty list", Enum("", 0), 0.0f, "Out Of Bounds"},
        {"enum null list", Enum(nullptr, 0), 0.0f, "Out Of Bounds"},
        {"enum trailing separator", Enum("A;", 0), 1.0f, ""},
        {"enum NaN", Enum("Off;On", 0), nan, "Out Of Bounds"},
        {"enum huge", Enum("Off;On", 0), 3e38f, "Out Of Bounds"},
        {"enum huge negative", Enum("Off;On", 0), -3e38f, "Out Of Bounds"},
    };
    for (const CTextCase& c : cases)
    {
        // Names the failing row, since all rows share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(*c.converter, c.value), c.expected);
    }
}

// Formats come from skin files: anything but one floating-point conversion of a double
// would read missing arguments or write without bound, so it prints as "%.2f".
TEST(ValueToText, PrintsOnlyFormatsWithOneFloatingPointConversion)
{
    struct CFormatCase
    {
        const char* format;
        float value;
        const char* expected;
    };
    // A literal "%%" does not count as a conversion, and "%lf" means the same as "%f" in printf.
    // "%Lf" is refused because it expects a long double, and a star because it takes a further int
    // argument. Width and precision of four digits are refused as well. Each refused format shows
    // as 1.50.
    const CFormatCase cases[] = {
        {"%+.1f", 3.0f, "+3.0"},      {"%.1f%%", 1.5f, "1.5%"},  {"%% %5.1f", 1.5f, "%   1.5"},
        {"%e", 1.5f, "1.500000e+00"}, {"%g", 1.5f, "1.5"},       {"%lf", 1.5f, "1.500000"},
        {"%-6.1f|", 1.5f, "1.5   |"}, {"%s", 1.5f, "1.50"},      {"%d", 1.5f, "1.50"},
        {"%n", 1.5f, "1.50"},         {"%.1f%n", 1.5f, "1.50"},  {"%.1f %.1f", 1.5f, "1.50"},
        {"%*.1f", 1.5f, "1.50"},      {"%.*f", 1.5f, "1.50"},    {"%1$f", 1.5f, "1.50"},
        {"%Lf", 1.5f, "1.50"},        {"%.1000f", 1.5f, "1.50"}, {"%9999f", 1.5f, "1.50"},
        {"%", 1.5f, "1.50"},          {"abc", 1.5f, "1.50"},     {"", 1.5f, "1.50"},
    };
    for (const CFormatCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        CParamValueToText converter(c.format, false, "{value}");
        EXPECT_EQ(Text(converter, c.value), c.expected);
    }
}

// The full number would have 31 digits, a point and 999 decimals, 1031 characters in all. A buffer
// of 512 leaves 511 beside the terminating zero.
TEST(ValueToText, CutsANumberLongerThanTheBufferAt511Characters)
{
    // A precision of 999 is still accepted, unlike the 1000 in the table above, so the length has
    // to be limited while printing.
    CParamValueToText converter("%.999f", false, "<{value}>");
    const std::string text = Text(converter, 1e30f);
    // The cut applies to the number alone; the two brackets of the template are added around it.
    // ASSERT protects the front, back and substr calls below.
    ASSERT_EQ(text.size(), 511u + 2u);
    EXPECT_EQ(text.front(), '<');
    EXPECT_EQ(text.back(), '>');
    // These are the exact digits of the float nearest to 1e30, taken from behind the opening
    // bracket.
    EXPECT_EQ(text.substr(1, 31), "1000000015047466219876688855040");
}

TEST(ValueToText, PrintsInTheCLocaleWhateverTheProcessLocaleIs)
{
    // An empty name means that no such locale is available, and the test is skipped instead of
    // passing without having checked anything.
    const std::string locale = OrvexTest::CommaLocale();
    if (locale.empty())
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, locale.c_str()));
    char probe[32];
    // Proves that the comma locale is really in force; otherwise the expectation on the converter
    // would hold trivially.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    EXPECT_STREQ(probe, "1,50") << "the locale should print a decimal comma";

    CParamValueToText converter("%.2f", true, "{value}");
    const std::string text = Text(converter, 1500.0f);
    // Printed again after the conversion and before the reset, to show that the converter left the
    // locale of the process alone.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    const std::string after = probe;
    // Reset before the final checks, because the locale belongs to the whole process and would
    // affect the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "1.50k");
    EXPECT_EQ(after, "1,50") << "the process locale must stay as it was";
}

TEST(CParamValueToText, SettersNotifyOnlyOnAChange)
{
    CParamValueToText converter("%.2f", false, "{value}");
    CCounter counter;
    converter.GetChangedEvent().Connect(&counter);

    // The steps are lambdas without captures, which convert to plain function pointers.
    struct CStep
    {
        const char* what;
        void (*apply)(CParamValueToText&);
        int notifications;
    };
    // All steps work on the same converter in this order. Each "same" step repeats the value given
    // at construction, so it must come before the step that changes that setting.
    const CStep steps[] = {
        {"same template", [](CParamValueToText& c) { c.SetTextTemplate("{value}"); }, 0},
        {"new template", [](CParamValueToText& c) { c.SetTextTemplate("{value} Hz"); }, 1},
        {"same format", [](CParamValueToText& c) { c.SetValueFormat("%.2f"); }, 0},
        {"new format", [](CParamValueToText& c) { c.SetValueFormat("%.3f"); }, 1},
        {"same SI flag", [](CParamValueToText& c) { c.SetValueSuffix(false); }, 0},
        {"new SI flag", [](CParamValueToText& c) { c.SetValueSuffix(true); }, 1},
        {"same digits", [](CParamValueToText& c) { c.SetSignificantDigits(-1); }, 0},
        {"new digits", [](CParamValueToText& c) { c.SetSignificantDigits(2); }, 1},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Cleared for each step, so the count shows what this setter alone has sent.
        counter.count = 0;
        step.apply(converter);
        EXPECT_EQ(counter.count, step.notifications);
    }
    // All four changes together: 1234 is rounded to two digits, 1200, scaled to 1.2 with the
    // suffix k, printed with three decimals and followed by the new template text.
    EXPECT_EQ(Text(converter, 1234.0f), "1.200k Hz");
    // The counter was declared after the converter and is destroyed first, so it has to be taken
    // off the event before that.
    converter.GetChangedEvent().Disconnect(&counter);
}

TEST(CParamValueToText, CloneKeepsEverySettingButNotTheListeners)
{
    CParamValueToText converter("%.1f", true, "[{value}]");
    converter.SetSignificantDigits(2);
    CCounter counter;
    converter.GetChangedEvent().Connect(&counter);

    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    // The clone has the digits and the SI flag too: 1234 becomes 1200 and then 1.2k.
    EXPECT_EQ(Text(*clone, 1234.0f), "[1.2k]");
    // The setter exists only on the concrete class. The cast to a reference throws if the clone is
    // of another type, so a wrong type cannot go unnoticed.
    dynamic_cast<CParamValueToText&>(*clone).SetValueFormat("%.0f");
    EXPECT_EQ(counter.count, 0);
    // Changing the clone's format must leave the original as it was.
    EXPECT_EQ(Text(converter, 1234.0f), "[1.2k]");
    converter.GetChangedEvent().Disconnect(&counter);
}

TEST(CParamDataToText, SetParamInfoNotifiesTheConverterOnce)
{
    CParamDataToText converter("%.1f", false, "{name}");
    CCounter counter;
    converter.GetChangedEvent().Connect(&counter);
    CParamInfo info(1, 0.0f, 3.0f, 1.0f, "Mode", nullptr, nullptr, nullptr, true);
    converter.SetParamInfo(info);
    // One call replaces the whole description, so listeners must hear of it once and not once per
    // field.
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(Text(converter, 0.0f), "Mode");
    converter.GetChangedEvent().Disconnect(&counter);
}

TEST(CParamDataToText, NullTextsOfTheDescriptionAppendNothing)
{
    CParamDataToText converter("%.1f", false, "<{name}{unit}{comment}>");
    // Name, unit and comment are all null here. Each token must vanish, leaving the two brackets,
    // rather than print a placeholder or read through the null pointer.
    CParamInfo info(2, 0.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr, true);
    converter.SetParamInfo(info);
    EXPECT_EQ(Text(converter, 0.0f), "<>");
}

TEST(CParamDataToText, CloneStartsWithTheDefaultDescription)
{
    CParamDataToText converter("%.1f", false, "{name}:{text_value}:{value}");
    // The digit limit applies to {value} but not to {text_value}: for the clone below, 1.26 is
    // rounded to 1 and printed as 1.0, while the text value keeps 1.26.
    converter.SetSignificantDigits(1);
    CParamInfo info(2, 0.0f, 1.0f, 0.0f, "Gain", "dB", "", new CEnumToText("A;B", 0), true);
    converter.SetParamInfo(info);
    // The value 1 picks the second name of the list, B, through the converter in the description.
    EXPECT_EQ(Text(converter, 1.0f), "Gain:B:1.0");

    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    // Empty name, the default "%.2f" converter, and the clone's own format and digits.
    EXPECT_EQ(Text(*clone, 1.26f), ":1.26:1.0");
}

TEST(CParamDataToText, TextValueOfADescriptionWithoutConverterIsThePlainNumber)
{
    CParamInfo info(2, 0.0f, 1.0f, 0.0f, "Gain", "dB", "", nullptr, true);
    // Takes the converter out explicitly, so the description passed on really holds none.
    info.SetValueToText(nullptr, false);
    CParamDataToText converter("%.1f", false, "{text_value} {unit}");
    converter.SetParamInfo(info);
    // Two decimals show that the default "%.2f" was used; the converter's own "%.1f" would have
    // left only one.
    EXPECT_EQ(Text(converter, 0.25f), "0.25 dB") << "the copy holds a default converter";
}

TEST(CEnumToText, SetValuesReplacesTheNamesAndCloneCopiesThem)
{
    CEnumToText converter("Off;On", 0);
    // The new list starts at 2, so Low, Mid and High stand for 2, 3 and 4.
    converter.SetValues("Low;Mid;High", 2);
    EXPECT_EQ(Text(converter, 3.0f), "Mid");
    // The value 0 was valid with the old list, so the old first value must be gone as well as the
    // names.
    EXPECT_EQ(Text(converter, 0.0f), "Out Of Bounds");

    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    // Emptying the original after cloning shows that the clone has its own names: it still finds
    // High at 4.
    converter.SetValues("", 0);
    EXPECT_EQ(Text(converter, 3.0f), "Out Of Bounds");
    EXPECT_EQ(Text(*clone, 4.0f), "High");
}
