/*
 * Hands attribute sets directly to the factory's reader methods, without parsing a model file, and
 * checks what they write into descriptions, formatters, links and other objects. Most readers take
 * a prefix that selects the attributes they look at, and what an absent or malformed value does
 * differs from reader to reader. Settings whose names were requested beforehand are also published
 * in the model as parameters tied to the object. Outcomes show in the object, the return value and
 * the log, where level 0 holds errors and level 1 warnings. Table tests create a fixture per row,
 * so messages and published names do not carry over.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "core/CEnable.h"
#include "core/IRefreshTime.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel::Objects;
using namespace ModelFactoryTest;

namespace {

// Starts at 50, which differs from the times the tests set, so a kept time can be told from one
// that was read.
class CRefreshed : public virtual Core::IRefreshTime
{
public:
    void SetRefreshTime(int ms) override { time = ms; }
    int GetRefreshTime() const override { return time; }
    int time = 50;
};

const char kEnumWarning[] = "the number of values in the enumeration list is different from specified min/max range";

} // namespace

TEST(ModelAttributeReaders, ADescriptionTakesItsAttributesInOrder)
{
    struct Row
    {
        const char* name;
        Containers::CNamedAttributes attributes;
        int type;
        float min, max, defaultValue;
        bool warned;
    };
    // Type 0 is boolean, 1 covers integer and enumeration, and 2 is the float a description starts
    // with. An enumeration's max is min plus the number of separators: "a;b;c" from 0 gives 0 + 2
    // = 2, which disagrees with the stated 3 and warns, while "a;b;c;d" from 1 gives 1 + 3 = 4 and
    // stays silent because no max was stated.
    Row rows[] = {
        {"nothing keeps a float from 0 to 0", Attributes({}), 2, 0, 0, 0, false},
        {"a boolean runs from 0 to 1", Attributes({{"type", "boolean"}}), 0, 0, 1, 0, false},
        {"a boolean's max still applies", Attributes({{"type", "boolean"}, {"max", "5"}}), 0, 0, 5, 0, false},
        {"numbers", Attributes({{"type", "integer"}, {"min", "-3"}, {"max", "7"}, {"default", "2"}}), 1, -3, 7, 2,
         false},
        {"malformed numbers keep the field", Attributes({{"min", "low"}, {"max", ""}, {"default", "x1"}}), 2, 0, 0, 0,
         false},
        {"an enumeration whose max disagrees is corrected with a warning",
         Attributes({{"type", "enumeration"}, {"min", "0"}, {"max", "3"}, {"enum_values", "a;b;c"}}), 1, 0, 2, 0, true},
        {"an enumeration without max gets min + separators",
         Attributes({{"type", "enumeration"}, {"min", "1"}, {"enum_values", "a;b;c;d"}}), 1, 1, 4, 0, false},
        {"values without the enumeration type are ignored",
         Attributes({{"type", "integer"}, {"max", "9"}, {"enum_values", "a;b"}}), 1, 0, 9, 0, false},
    };
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CFactoryFixture fixture;
        CParamInfo info;
        // The result is true for malformed numbers and for a corrected range too; a warning does
        // not count as failure.
        EXPECT_TRUE(fixture.factory.ApplyParamInfoAttributes(info, row.attributes, nullptr));
        EXPECT_EQ(row.type, info.GetType());
        EXPECT_EQ(row.min, info.GetMin());
        EXPECT_EQ(row.max, info.GetMax());
        EXPECT_EQ(row.defaultValue, info.GetDefault());
        EXPECT_EQ(row.warned ? std::vector<std::string>{kEnumWarning} : std::vector<std::string>{},
                  Messages(fixture.log, 1));
    }
}

TEST(ModelAttributeReaders, TextsArePrefixedAndAbsentTextsClearTheirField)
{
    CFactoryFixture fixture;
    // Every text starts out filled, so a cleared field can be told from one that was never set.
    CParamInfo info(2, 0, 1, 0, "old", "old unit", "old comment", nullptr, true);
    EXPECT_TRUE(fixture.factory.ApplyParamInfoAttributes(
        info, Attributes({{"x_name", "Time"}, {"x_unit", "s"}, {"name", "unprefixed"}, {"x_max", "4"}}), "x_"));
    EXPECT_STREQ("Time", info.GetName());
    EXPECT_STREQ("s", info.GetUnit());
    // "x_comment" is absent, so the old comment is dropped. Numbers behave differently: an absent
    // or malformed one keeps the field's value.
    EXPECT_EQ(nullptr, info.GetComment());
    EXPECT_EQ(4.0f, info.GetMax());
}

TEST(ModelAttributeReaders, AnEnumerationPublishesItsValueListUnderTheIdAndPrefix)
{
    CFactoryFixture fixture;
    CParamInfo info;
    EXPECT_TRUE(fixture.factory.ApplyParamInfoAttributes(
        info, Attributes({{"id", "c1"}, {"x_type", "enumeration"}, {"x_enum_values", "low;mid;high"}}), "x_"));
    // The name is the id, then the prefix, then ".enum_values". The id itself is read without the
    // prefix.
    auto* values = fixture.Find<TStringObject>("c1x_.enum_values");
    ASSERT_NE(nullptr, values);
    EXPECT_STREQ("low;mid;high", values->GetValue());
    EXPECT_STREQ("Enum Values", values->GetInfo().GetName());
    EXPECT_EQ("mid", Text(*info.GetValueToText(), 1));
    // The formatter looks names up in the published string each time it prints: index 3 did not
    // exist in the original three names and now gives "d".
    values->SetValue("a;b;c;d");
    EXPECT_EQ("d", Text(*info.GetValueToText(), 3));

    // A second description under the same id is refused by the model, but still set up.
    CParamInfo again;
    EXPECT_FALSE(fixture.factory.ApplyParamInfoAttributes(
        again, Attributes({{"id", "c1"}, {"x_type", "enumeration"}, {"x_enum_values", "u;v"}}), "x_"));
    // The refused description prints from its own list. Had it shared the published string, index
    // 1 would give "b".
    EXPECT_EQ("v", Text(*again.GetValueToText(), 1));
}

TEST(ModelAttributeReaders, AnEnumerationWithoutIdKeepsPrintingItsNames)
{
    CFactoryFixture fixture;
    CParamInfo info;
    // With no id there is no name to publish the list under, yet the call succeeds and the names
    // still print. Two names from min 0 give a max of 1.
    EXPECT_TRUE(fixture.factory.ApplyParamInfoAttributes(
        info, Attributes({{"type", "enumeration"}, {"enum_values", "off;on"}}), nullptr));
    EXPECT_EQ(1.0f, info.GetMax());
    EXPECT_EQ("on", Text(*info.GetValueToText(), 1));
}

TEST(ModelAttributeReaders, AValueFormatMustPrintExactlyOneFloatingPointNumber)
{
    struct Row
    {
        const char* format; // null: absent
        const char* printed;
        bool warned;
    };
    // An accepted format replaces the initial "%.3f": ".1" rounds 1.26 to 1.3, and "6.2" pads it
    // with two spaces to a width of six. A refused one leaves "%.3f" in place, hence 1.260. An
    // absent format keeps it as well, but without the warning that an empty one causes.
    const Row rows[] = {
        {".1", "1.3", false}, {"+.1", "+1.3", false},   {"6.2", "  1.26", false}, {nullptr, "1.260", false},
        {"", "1.260", true},  {"1.2.3", "1.260", true}, {"..2", "1.260", true},   {".2s", "1.260", true},
        {"a", "1.260", true}, {"1234", "1.260", true},  {"%", "1.260", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.format ? row.format : "(absent)");
        CFactoryFixture fixture;
        CParamValueToText converter("%.3f", false, "{value}");
        Containers::CNamedAttributes attributes;
        if (row.format)
            attributes.SetValue("value_format", row.format);
        // True even for a refused format, since the converter stays usable with the one it had.
        EXPECT_TRUE(fixture.factory.ApplyValueFormatAttributes(converter, attributes));
        EXPECT_EQ(row.printed, Text(converter, 1.26f));
        std::vector<std::string> expected;
        if (row.warned)
            expected.push_back(std::string(", '") + row.format + "' : Invalid value format. Using default.");
        EXPECT_EQ(expected, Messages(fixture.log, 1));
    }
}

TEST(ModelAttributeReaders, TemplateSuffixAndDigitsAreSetAlsoWhenAbsent)
{
    CFactoryFixture fixture;
    // Starts with the suffix on and two digits set, so that the first call, which names neither,
    // shows them being reset: 1234.5 prints in full without a "k".
    CParamValueToText converter("%.1f", true, "{value}");
    converter.SetSignificantDigits(2);
    fixture.factory.ApplyValueFormatAttributes(converter, Attributes({{"content", "Gain {value} dB"}}));
    EXPECT_EQ("Gain 1234.5 dB", Text(converter, 1234.5f));
    fixture.factory.ApplyValueFormatAttributes(
        converter, Attributes({{"value_format", ".2"}, {"value_suffix", "true"}, {"significant_digits", "3"}}));
    // The second call has no "content", and the template from the first one stays. 1234.5 becomes
    // 1.2345 thousands, printed with two decimals as 1.23k.
    EXPECT_EQ("Gain 1.23k dB", Text(converter, 1234.5f));
}

TEST(ModelAttributeReaders, OnlyTheExactTextsSwitchEnabledAndReverse)
{
    struct Row
    {
        const char* text; // null: absent
        bool enabled;
        bool reversed;
    };
    // The same text goes to both attributes. Only "false" turns enabled off and only "true" turns
    // reverse on; other spellings, the empty text and an absent attribute leave enabled on and
    // reverse off.
    const Row rows[] = {{nullptr, true, false}, {"false", false, false}, {"False", true, false},
                        {"true", true, true},   {"TRUE", true, false},   {"", true, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text ? row.text : "(absent)");
        Core::CEnable object;
        CCaptureParamLink link;
        CFactoryFixture fixture;
        Containers::CNamedAttributes attributes;
        if (row.text)
        {
            attributes.SetValue("y_enabled", row.text);
            attributes.SetValue("y_reverse", row.text);
        }
        EXPECT_TRUE(fixture.factory.ApplyEnabledAttribute(object, attributes, "y_"));
        EXPECT_TRUE(fixture.factory.ApplyReverseAttribute(link, attributes, "y_"));
        EXPECT_EQ(row.enabled, object.IsEnabled());
        EXPECT_EQ(row.reversed, link.IsReversed());
    }
}

TEST(ModelAttributeReaders, ARequestedEnabledSettingIsPublishedAsABooleanParameter)
{
    // The objects outlive the model, which disconnects the published settings.
    Core::CEnable object;
    Core::CEnable other;
    CFactoryFixture fixture;
    // The requested name is the id, a dot and the attribute's name. The request has to come before
    // the attribute is applied, because publishing is decided during that call.
    fixture.model.GetExposure().AddRequestedName("anim.enabled");
    EXPECT_TRUE(
        fixture.factory.ApplyEnabledAttribute(object, Attributes({{"id", "anim"}, {"enabled", "false"}}), nullptr));
    auto* setting = fixture.Find<TParamObject>("anim.enabled");
    ASSERT_NE(nullptr, setting);
    EXPECT_EQ(0.0f, setting->GetValue());
    EXPECT_EQ(0, setting->GetInfo().GetType());
    EXPECT_EQ(1.0f, setting->GetInfo().GetMax());
    // The default is the value the attribute gave, here "false", not the enabled state that an
    // absent attribute leaves.
    EXPECT_EQ(0.0f, setting->GetInfo().GetDefault());
    EXPECT_STREQ("anim.enabled", setting->GetInfo().GetName());
    EXPECT_EQ("enabled", Text(*setting->GetInfo().GetValueToText(), 1));
    // The tie works both ways: setting the parameter changes the object, and changing the object
    // updates the parameter.
    setting->SetValue(1.0f);
    EXPECT_TRUE(object.IsEnabled());
    object.SetEnabled(false);
    EXPECT_EQ(0.0f, setting->GetValue());

    // Not requested: nothing published. Taken: refused, the flag still applied.
    EXPECT_TRUE(fixture.factory.ApplyEnabledAttribute(other, Attributes({{"id", "other"}}), nullptr));
    EXPECT_EQ(nullptr, fixture.Find<TParamObject>("other.enabled"));
    EXPECT_FALSE(
        fixture.factory.ApplyEnabledAttribute(other, Attributes({{"id", "anim"}, {"enabled", "false"}}), nullptr));
    EXPECT_FALSE(other.IsEnabled());
}

TEST(ModelAttributeReaders, ARequestedReverseSettingFollowsTheObject)
{
    CCaptureParamLink link;
    CFactoryFixture fixture;
    // Here the prefix follows the dot as part of the attribute's name, whereas an enumeration's
    // list has it before the dot.
    fixture.model.GetExposure().AddRequestedName("link.x_reverse");
    EXPECT_TRUE(fixture.factory.ApplyReverseAttribute(link, Attributes({{"id", "link"}, {"x_reverse", "true"}}), "x_"));
    auto* setting = fixture.Find<TParamObject>("link.x_reverse");
    ASSERT_NE(nullptr, setting);
    EXPECT_EQ(1.0f, setting->GetInfo().GetDefault());
    EXPECT_EQ("normal", Text(*setting->GetInfo().GetValueToText(), 0));
    setting->SetValue(0.0f);
    EXPECT_FALSE(link.IsReversed());
}

TEST(ModelAttributeReaders, ARefreshTimeThatIsNotANumberKeepsThePreviousOne)
{
    struct Row
    {
        const char* text; // null: absent
        int time;
    };
    // The object already holds 50, so the last three rows show the time being kept, not replaced
    // by zero.
    const Row rows[] = {{"20", 20}, {"fast", 50}, {nullptr, 50}, {"", 50}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text ? row.text : "(absent)");
        CFactoryFixture fixture;
        CRefreshed object;
        Containers::CNamedAttributes attributes;
        if (row.text)
            attributes.SetValue("refresh_time_ms", row.text);
        EXPECT_TRUE(fixture.factory.ApplyRefreshTimeAttribute(object, attributes, nullptr));
        EXPECT_EQ(row.time, object.GetRefreshTime());
    }
}

TEST(ModelAttributeReaders, ARequestedRefreshTimeIsAnIntegerInMillisecondsDefaultingToThePreviousTime)
{
    CRefreshed object;
    CFactoryFixture fixture;
    fixture.model.GetExposure().AddRequestedName("h.period");
    // The last argument is the attribute's whole name, not a prefix; with nullptr the reader uses
    // "refresh_time_ms".
    EXPECT_TRUE(
        fixture.factory.ApplyRefreshTimeAttribute(object, Attributes({{"id", "h"}, {"period", "20"}}), "period"));
    auto* setting = fixture.Find<TParamObject>("h.period");
    ASSERT_NE(nullptr, setting);
    EXPECT_EQ(1, setting->GetInfo().GetType());
    // The default is the time the object held before the call, while the value is the 20 just
    // read. An enabled or reverse setting takes its default from the attribute instead.
    EXPECT_EQ(50.0f, setting->GetInfo().GetDefault());
    EXPECT_EQ(1000000.0f, setting->GetInfo().GetMax());
    EXPECT_STREQ("ms", setting->GetInfo().GetUnit());
    EXPECT_EQ(20.0f, setting->GetValue());
    setting->SetValue(100.0f);
    EXPECT_EQ(100, object.GetRefreshTime());
}

TEST(ModelAttributeReaders, AMissingEndIsNamedInTheError)
{
    struct Row
    {
        const char* first;  // null: absent
        const char* second; // null: absent
        const char* missing;
    };
    // An empty text counts as missing. When both ends are missing only "to" is reported, so a call
    // logs at most one error.
    const Row rows[] = {{"a", "b", nullptr},    {nullptr, nullptr, "to"}, {"a", nullptr, "to"},
                        {nullptr, "b", "from"}, {"", "b", "from"},        {"a", "", "to"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.first ? row.first : "(absent)") + " / " + (row.second ? row.second : "(absent)"));
        CFactoryFixture fixture;
        Containers::CNamedAttributes link;
        Containers::CNamedAttributes connection;
        // The same pair goes to both readers under their own attribute names, from/to for a link
        // and id1/id2 for a connection.
        if (row.first)
        {
            link.SetValue("from", row.first);
            connection.SetValue("id1", row.first);
        }
        if (row.second)
        {
            link.SetValue("to", row.second);
            connection.SetValue("id2", row.second);
        }
        Core::CCharString from, to, first, second;
        EXPECT_EQ(row.missing == nullptr, fixture.factory.ReadLinkEnds(link, from, to));
        EXPECT_EQ(row.missing == nullptr, fixture.factory.ReadConnectionEnds(connection, first, second));
        // The ends are written even when the call fails: one that is present is still returned,
        // and a missing one comes back as an empty text.
        EXPECT_STREQ(row.first ? row.first : "", from.GetString());
        EXPECT_STREQ(row.second ? row.second : "", second.GetString());
        std::vector<std::string> expected;
        if (row.missing)
        {
            const std::string connectionEnd = std::string(row.missing) == "to" ? "id2" : "id1";
            expected = {std::string(": invalid link, missing ") + row.missing + " attribute.",
                        ": invalid connection, missing " + connectionEnd + " attribute."};
        }
        // The link is read before the connection, and the messages keep that order.
        EXPECT_EQ(expected, Messages(fixture.log, 0));
    }
}

TEST(ModelAttributeReaders, AnIdListRequestsEveryTokenTheEmptyOneIncluded)
{
    CFactoryFixture fixture;
    // Splits into "a", an empty token and "b", and the empty one is requested like the others.
    fixture.factory.RequestIdList("a;;b");
    fixture.factory.RequestIdList("");
    ISkinModelExposure& exposure = fixture.model.GetExposure();
    EXPECT_TRUE(exposure.IsRequested("a"));
    EXPECT_TRUE(exposure.IsRequested("b"));
    EXPECT_TRUE(exposure.IsRequested(""));
    EXPECT_FALSE(exposure.IsRequested("a;;b"));

    // A fresh fixture is needed here, because the first one already has the empty name requested
    // through "a;;b". An empty list holds no token at all and requests nothing.
    CFactoryFixture other;
    other.factory.RequestIdList("");
    EXPECT_FALSE(other.model.GetExposure().IsRequested(""));
}
