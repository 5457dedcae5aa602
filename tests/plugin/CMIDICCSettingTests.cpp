/*
 * Checks one MIDI control change setting, its stored record, its creation by the object registry
 * and the copying of whole lists. Most tests bring a setting to a known state with Configure, act
 * on it, and compare all six fields at once as a tuple next to the log of notifications. Reading a
 * record has three outcomes that the tests keep apart: fully read, partly read with a false
 * result, and refused with nothing changed. List copying is checked first for its result and then
 * step by step, by recording the destination at each notification.
 */
#include "audio/plugin/MIDICCSettingsList.h"
#include "core/CObjectsFactory.h"
#include "tests/plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace Orvex::Audio::Plugin {
namespace {

using namespace DataModel::Objects;
using Testing::EventLog;
using Testing::Parsed;
using Testing::Printed;

// Entries are compared as whole text, so their order is part of the format: version comes second,
// after channel.
const char* const kDefaultRecord = "<Root><channel>0</channel><version>1</version><number>0</number>"
                                   "<enabled>0</enabled><curve>Linear</curve><min>0</min><max>0</max></Root>";

// A setting with every field away from its default.
void Configure(CMIDICCSetting& setting)
{
    // Each value must differ from the default. The tests rely on that to see a field that was not
    // copied or read, and to get a notification from every setter on a fresh setting.
    setting.SetChannel(3);
    setting.SetController(7);
    setting.SetEnabled(true);
    setting.SetCurve(eParamValueCurveSquare);
    setting.SetMin(-12.0f);
    setting.SetMax(6.0f);
}

using CFields = std::tuple<int, int, bool, int, float, float>;

CFields Fields(const IMIDICCSetting& s)
{
    // Takes the interface, so it serves concrete settings and collection elements alike. The
    // floats are compared exactly, which works because the tests use values such as -12, 1.5 and 6
    // that a float holds without rounding.
    return {s.GetChannel(), s.GetController(), s.IsEnabled(), s.GetCurve(), s.GetMin(), s.GetMax()};
}

TEST(CMIDICCSetting, DefaultIsOffOnChannelZeroLinearAndWritesItsEntriesInRecordOrder)
{
    CMIDICCSetting setting;
    EXPECT_EQ(Fields(setting), CFields(0, 0, false, eParamValueCurveLinear, 0.0f, 0.0f));
    Serialization::CXmlDataObject object("Root", 0);
    EXPECT_TRUE(setting.Serialize(object));
    EXPECT_EQ(Printed(object), kDefaultRecord);
}

TEST(CMIDICCSetting, ReadsBackWhatItWrote)
{
    CMIDICCSetting written;
    Configure(written);
    Serialization::CXmlDataObject object("Root", 0);
    ASSERT_TRUE(written.Serialize(object));
    CMIDICCSetting read;
    EXPECT_TRUE(read.Deserialize(object));
    EXPECT_EQ(Fields(read), Fields(written));
}

TEST(CMIDICCSetting, TakesACurveOnlyFromItsExactStoredName)
{
    struct Case
    {
        const char* curve; // null: no "curve" entry
        int expected;
        bool result;
    };
    // Matching is exact, including case: "Square Root" is found, "square root" is not. An unknown
    // or absent name gives Linear and a false result.
    const Case cases[] = {
        {"Square Root", eParamValueCurveSquareRoot, true},
        {"Exp3", eParamValueCurveExp3, true},
        {"Log3", eParamValueCurveLog3, true},
        {"square root", eParamValueCurveLinear, false},
        {"Fast 1", eParamValueCurveLinear, false},
        {"", eParamValueCurveLinear, false},
        {nullptr, eParamValueCurveLinear, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.curve ? c.curve : "(no curve entry)");
        const std::string curve = c.curve ? std::string("<curve>") + c.curve + "</curve>" : "";
        // Every other entry is present and valid, so a false result can only come from the curve.
        auto object = Parsed("<Root><channel>0</channel><version>1</version><number>0</number><enabled>0</enabled>" +
                             curve + "<min>0</min><max>0</max></Root>");
        CMIDICCSetting setting;
        // Starts from a curve that no row expects, so Linear afterwards shows a real fallback and
        // not an untouched field.
        setting.SetCurve(eParamValueCurveExp);
        EXPECT_EQ(setting.Deserialize(*object), c.result);
        EXPECT_EQ(setting.GetCurve(), c.expected);
    }
}

TEST(CMIDICCSetting, ReadingNotifiesOnlyWhatChanged)
{
    struct Case
    {
        const char* name;
        void (*change)(CMIDICCSetting&);
        std::vector<std::string> events;
    };
    // Each row changes the stored record away from the state the reading setting is in. Two
    // changed fields still give a single settings event, since reading notifies once for the whole
    // record, and the enabled event is added only when that flag differs.
    const Case cases[] = {
        {"equal record", [](CMIDICCSetting&) {}, {}},
        {"only max", [](CMIDICCSetting& s) { s.SetMax(1.5f); }, {"settings"}},
        {"only enabled", [](CMIDICCSetting& s) { s.SetEnabled(false); }, {"enabled", "settings"}},
        {"channel and curve",
         [](CMIDICCSetting& s) {
             s.SetChannel(16);
             s.SetCurve(eParamValueCurveLog);
         },
         {"settings"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMIDICCSetting stored;
        Configure(stored);
        c.change(stored);
        Serialization::CXmlDataObject object("Root", 0);
        ASSERT_TRUE(stored.Serialize(object));

        CMIDICCSetting setting;
        // The reader begins with the same values the stored record began with, so the only
        // differences are those made by change.
        Configure(setting);
        EventLog log;
        log.Listen(setting.GetEnabledChangedEvent(), "enabled");
        log.Listen(setting.GetSettingsChangedEvent(), "settings");
        EXPECT_TRUE(setting.Deserialize(object));
        EXPECT_EQ(Fields(setting), Fields(stored));
        EXPECT_EQ(log.entries, c.events);
    }
}

TEST(CMIDICCSetting, RefusesARecordWithNumbersAControlChangeCannotCarry)
{
    struct Case
    {
        const char* channel;
        const char* number;
        const char* min;
        const char* max;
        bool accepted;
    };
    // The accepted rows sit on the limits: channel 0 to 16 and controller number 0 to 127. One
    // step outside either range, or a minimum or maximum that is not finite, refuses the record.
    const Case cases[] = {
        {"16", "127", "-1", "1", true}, {"0", "0", "0", "0", true},    {"17", "5", "0", "1", false},
        {"-1", "5", "0", "1", false},   {"2", "128", "0", "1", false}, {"2", "-1", "0", "1", false},
        {"2", "5", "nan", "1", false},  {"2", "5", "0", "inf", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("channel ") + c.channel + " number " + c.number + " min " + c.min + " max " + c.max);
        auto object = Parsed(std::string("<Root><channel>") + c.channel + "</channel><version>1</version><number>" +
                             c.number + "</number><enabled>0</enabled><curve>Exp</curve><min>" + c.min + "</min><max>" +
                             c.max + "</max></Root>");
        CMIDICCSetting setting;
        Configure(setting);
        // Every record carries the valid curve Exp while the setting holds Square. Finding the old
        // fields after a refusal therefore shows that the valid entries were not applied either.
        const CFields before = Fields(setting);
        EventLog log;
        log.Listen(setting.GetSettingsChangedEvent(), "settings");
        EXPECT_EQ(setting.Deserialize(*object), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(setting.GetChannel(), std::stoi(c.channel));
            EXPECT_EQ(setting.GetController(), std::stoi(c.number));
            EXPECT_EQ(setting.GetCurve(), eParamValueCurveExp);
        }
        else
        {
            EXPECT_EQ(Fields(setting), before) << "a refused record keeps every field";
            EXPECT_TRUE(log.entries.empty());
        }
    }
}

TEST(CMIDICCSetting, MissingEntriesKeepTheirFieldsButTheCurveFallsBackToLinear)
{
    CMIDICCSetting setting;
    Configure(setting);
    // A missing entry is treated differently from a bad number: the result is false, but what is
    // present is still taken. The maximum goes from 6 to 2, four fields stay as configured, and
    // only the curve is reset, from Square to Linear.
    auto object = Parsed("<Root><max>2</max></Root>");
    EXPECT_FALSE(setting.Deserialize(*object));
    EXPECT_EQ(Fields(setting), CFields(3, 7, true, eParamValueCurveLinear, -12.0f, 2.0f));
}

TEST(CMIDICCSetting, SettersNotifyOnlyARealChange)
{
    CMIDICCSetting setting;
    Configure(setting);
    EventLog log;
    log.Listen(setting.GetEnabledChangedEvent(), "enabled");
    log.Listen(setting.GetSettingsChangedEvent(), "settings");
    // Repeats the values already held, so all six setters must stay silent.
    Configure(setting);
    // Neither value has a name to store it under, so the setter leaves Square in place and sends
    // nothing.
    setting.SetCurve(static_cast<EParamValueCurve>(13));
    setting.SetCurve(static_cast<EParamValueCurve>(-1));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(setting.GetCurve(), eParamValueCurveSquare) << "a curve without a stored name is ignored";

    setting.SetMin(-11.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"settings"}));
    setting.SetEnabled(false);
    // The log is not cleared in between. The first entry is from SetMin, the other two from
    // SetEnabled, which fires its own event before the general one.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"settings", "enabled", "settings"}));
}

TEST(CMIDICCSetting, CopiesTakeTheFieldsButNotTheListenersAndNotifyNothing)
{
    CMIDICCSetting source;
    Configure(source);
    CMIDICCSetting copy(source);
    EXPECT_EQ(Fields(copy), Fields(source));

    CMIDICCSetting assigned;
    EventLog log;
    log.Listen(assigned.GetSettingsChangedEvent(), "settings");
    // All six fields of the target change here, yet its listener hears nothing. Code that shows a
    // setting must refresh itself after an assignment.
    assigned = source;
    EXPECT_EQ(Fields(assigned), Fields(source));
    EXPECT_TRUE(log.entries.empty());
}

TEST(CMIDICCSetting, IsCreatedByTheRegistryUnderItsClassIdentifierOnly)
{
    EXPECT_STREQ(CMIDICCSetting::ClassID, "{F6541269-6409-4db8-B203-22D1BA7AD106}");
    Runtime::CObjectsFactory& registry = Runtime::CObjectsFactory::GetInstance();
    // The caller owns the created object. The cast is unchecked and relies on the identifier
    // belonging to this class.
    std::unique_ptr<CMIDICCSetting> created(
        static_cast<CMIDICCSetting*>(registry.CreateObjectById("{F6541269-6409-4db8-B203-22D1BA7AD106}")));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Fields(*created), CFields(0, 0, false, eParamValueCurveLinear, 0.0f, 0.0f));
    EXPECT_STREQ(created->GetTypeID(), CMIDICCSetting::ClassID);
    // Identifiers are matched with their case, so the same digits in lower case find nothing.
    EXPECT_EQ(registry.CreateObjectById("{f6541269-6409-4db8-b203-22d1ba7ad106}"), nullptr);
    EXPECT_EQ(registry.CreateObject(CMIDICCSetting::ClassID, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"), nullptr);
}

TEST(CopyMIDICCSettings, CopiesOverTheShorterCountInTheGivenOrder)
{
    CMIDICCSettingsCollection three(3);
    CMIDICCSettingsCollection five(5);
    for (int i = 0; i < 5; ++i)
        Configure(five.GetElements().GetData()[i]);

    // The source comes first. Five into three copies elements 0 to 2 and leaves out the rest.
    CopyMIDICCSettings(five, three);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Fields(three.GetAt(i)), Fields(five.GetAt(i))) << "element " << i;

    CMIDICCSettingsCollection target(5);
    // Three into five overwrites elements 0 to 2, which now hold configured values. Elements 3 and
    // 4 keep their defaults and the count stays 5.
    CopyMIDICCSettings(three, target);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Fields(target.GetAt(i)), Fields(five.GetAt(i))) << "element " << i;
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(Fields(target.GetAt(i)), Fields(CMIDICCSetting())) << "element " << i;
    EXPECT_EQ(target.GetCount(), 5);
}

// Records the whole setting at each settings-changed notification.
class CSnapshots : public virtual Core::ICommand
{
public:
    // The event holds a pointer to this object from here on, so the object must stay at its
    // address until the destructor disconnects it.
    explicit CSnapshots(IMIDICCSetting& setting) : m_setting(setting)
    {
        setting.GetSettingsChangedEvent().Connect(this);
    }
    ~CSnapshots() override { m_setting.GetSettingsChangedEvent().Disconnect(this); }
    // Runs inside the setter that notified, so the snapshot shows the new value already stored and
    // the later fields still old.
    void Execute() override { snapshots.push_back(Fields(m_setting)); }
    std::vector<CFields> snapshots;

private:
    // Must outlive this object, because the destructor still uses its event.
    IMIDICCSetting& m_setting;
};

TEST(CopyMIDICCSettings, SetsChannelEnabledControllerCurveMaximumThenMinimum)
{
    CMIDICCSettingsCollection source(1);
    Configure(source.GetElements().GetData()[0]);
    CMIDICCSettingsCollection destination(1);
    CSnapshots record(destination.GetAtMutable(0));

    CopyMIDICCSettings(source, destination);
    // Each row differs from the one before in a single field, so the rows spell out the order of
    // the setter calls. There are six because every source field differs from the default; an
    // equal field would send no notification and leave no row. The maximum is set before the
    // minimum, giving 0 to 6 and then -12 to 6.
    const std::vector<CFields> expected = {
        {3, 0, false, eParamValueCurveLinear, 0.0f, 0.0f}, {3, 0, true, eParamValueCurveLinear, 0.0f, 0.0f},
        {3, 7, true, eParamValueCurveLinear, 0.0f, 0.0f},  {3, 7, true, eParamValueCurveSquare, 0.0f, 0.0f},
        {3, 7, true, eParamValueCurveSquare, 0.0f, 6.0f},  {3, 7, true, eParamValueCurveSquare, -12.0f, 6.0f},
    };
    EXPECT_EQ(record.snapshots, expected);
}

} // namespace
} // namespace Orvex::Audio::Plugin
