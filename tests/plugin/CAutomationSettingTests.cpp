/*
 * Checks a single automation on/off switch and the reading and writing of a whole list of them as
 * XML. The single-switch tests start from a fresh setting, change it through its setter, a copy or
 * a parsed record, then compare the flag and an event log that keeps one label per notification in
 * firing order. The list tests hand the elements of a collection to a serializer or deserializer,
 * which names each item by its position. Expected XML is compared as whole text, so entry names
 * and their order count as part of the stored format.
 */
#include "audio/plugin/AutomationSettingsList.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex::Audio::Plugin {
namespace {

using Testing::EventLog;
using Testing::Parsed;
using Testing::Printed;

TEST(CAutomationSetting, StartsEnabledAndNotifiesOnlyARealChangeEnabledEventFirst)
{
    CAutomationSetting setting;
    EXPECT_TRUE(setting.IsEnabled());
    EventLog log;
    log.Listen(setting.GetEnabledChangedEvent(), "enabled");
    log.Listen(setting.GetSettingsChangedEvent(), "settings");

    // The flag is already true, so this call is no change and must reach neither event.
    setting.SetEnabled(true);
    EXPECT_TRUE(log.entries.empty());

    setting.SetEnabled(false);
    EXPECT_FALSE(setting.IsEnabled());
    // One change fires both events. Comparing the whole vector also fixes their order, so a
    // settings listener runs after the enabled listeners have been told.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"enabled", "settings"}));
}

TEST(CAutomationSetting, CopiesTakeTheFlagButNotTheListeners)
{
    CAutomationSetting source;
    source.SetEnabled(false);
    CAutomationSetting copy(source);
    EXPECT_FALSE(copy.IsEnabled());

    CAutomationSetting assigned;
    // The log listens to the target. Its flag does go from true to false below, so an empty log
    // shows that assignment bypasses the notification SetEnabled would send.
    EventLog log;
    log.Listen(assigned.GetSettingsChangedEvent(), "settings");
    assigned = source;
    EXPECT_FALSE(assigned.IsEnabled());
    EXPECT_TRUE(log.entries.empty()) << "assignment notifies nothing";
}

TEST(CAutomationSetting, WritesVersionThenEnabled)
{
    CAutomationSetting setting;
    Serialization::CXmlDataObject object("Root", 0);
    ASSERT_TRUE(setting.Serialize(object));
    EXPECT_EQ(Printed(object), "<Root><version>1</version><enabled>1</enabled></Root>");
}

TEST(CAutomationSetting, ReadsTheFlagAndReportsMissingEntries)
{
    struct Case
    {
        const char* xml;
        bool result;
        bool enabled;
        std::vector<std::string> events;
    };
    // A false result does not mean that nothing was read. Without a version the third row returns
    // false, yet the flag still goes from true to false and both events fire. In the last two rows
    // the flag is absent or not a number, so it keeps its starting value and nothing fires.
    const Case cases[] = {
        {"<Root><version>1</version><enabled>1</enabled></Root>", true, true, {}},
        {"<Root><version>1</version><enabled>0</enabled></Root>", true, false, {"enabled", "settings"}},
        {"<Root><enabled>0</enabled></Root>", false, false, {"enabled", "settings"}},
        {"<Root><version>1</version></Root>", false, true, {}},
        {"<Root><version>1</version><enabled>yes</enabled></Root>", false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        CAutomationSetting setting;
        EventLog log;
        log.Listen(setting.GetEnabledChangedEvent(), "enabled");
        log.Listen(setting.GetSettingsChangedEvent(), "settings");
        auto object = Parsed(c.xml);
        EXPECT_EQ(setting.Deserialize(*object), c.result);
        EXPECT_EQ(setting.IsEnabled(), c.enabled);
        EXPECT_EQ(log.entries, c.events);
    }
}

// A collection of `count` switches, all disabled.
CAutomationSettingsCollection Disabled(int count)
{
    // New switches start enabled, so turning them off first makes any enabled element after a read
    // proof that the reader set it.
    CAutomationSettingsCollection settings(count);
    for (int i = 0; i < count; ++i)
        settings.GetAtMutable(i).SetEnabled(false);
    return settings;
}

TEST(AutomationSettingsList, WritesTheCountThenOneNumberedItemPerSetting)
{
    CAutomationSettingsCollection settings(2);
    // Only the second element is turned off, so the two items differ and a swapped or repeated
    // element would show in the text.
    settings.GetAtMutable(1).SetEnabled(false);
    Serialization::CXmlDataObject object("Root", 0);
    ASSERT_TRUE(
        object.WriteObject("outputAutomationSettings", CAutomationSettingsSerializer(settings.GetElements(), "item")));
    EXPECT_EQ(Printed(object), "<Root><outputAutomationSettings><itemCount>2</itemCount>"
                               "<item0><version>1</version><enabled>1</enabled></item0>"
                               "<item1><version>1</version><enabled>0</enabled></item1>"
                               "</outputAutomationSettings></Root>");
}

TEST(AutomationSettingsList, ReadsPositionByPositionIgnoringTheStoredCount)
{
    const std::string item = "<version>1</version><enabled>1</enabled>";
    struct Case
    {
        const char* name;
        std::string list;
        int count;
        bool result;
        std::vector<bool> enabled;
    };
    // The size of the collection decides what is looked up, not itemCount. Five stored items fill
    // three elements and still succeed, while one item for three elements fills element 0 and
    // returns false. In the last row items 0 to 9 are missing, yet 10 and 11 are still read, so a
    // gap spoils the result without ending the loop.
    const Case cases[] = {
        {"more stored than present",
         "<itemCount>5</itemCount><item0>" + item + "</item0><item1>" + item + "</item1><item2>" + item +
             "</item2><item3>" + item + "</item3><item4>" + item + "</item4>",
         3,
         true,
         {true, true, true}},
        {"only the first stored",
         "<itemCount>3</itemCount><item0>" + item + "</item0>",
         3,
         false,
         {true, false, false}},
        {"empty vector", "<itemCount>0</itemCount>", 0, true, {}},
        {"index ten and above",
         "<item10>" + item + "</item10><item11>" + item + "</item11>",
         12,
         false,
         {false, false, false, false, false, false, false, false, false, false, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto object = Parsed("<Root><list>" + c.list + "</list></Root>");
        CAutomationSettingsCollection settings = Disabled(c.count);
        // The reader fills the collection's own elements, so the collection must outlive it.
        CAutomationSettingsDeSerializer reader(settings.GetElements(), "item");
        EXPECT_EQ(object->ReadObject("list", reader), c.result);
        // Reading never resizes the collection. Stopping here on a mismatch also keeps the loop
        // below within both vectors.
        ASSERT_EQ(settings.GetCount(), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(settings.GetAt(i).IsEnabled(), c.enabled[i]) << "element " << i;
    }
}

} // namespace
} // namespace Orvex::Audio::Plugin
