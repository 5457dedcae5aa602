/*
 * Checks which presets CreateFactoryPresets lists for an owner and what applying one does to that
 * owner. A bank file that loads gives a CAudioPluginXMLPresets, whose entries hand their XML
 * object to the owner's state reader; any failure to load gives a CAudioPluginLegacyPresets over
 * the filter's built-in presets, whose entries write parameter values directly. CTestOwner plays
 * the owner for both kinds and keeps the effects in public fields, so the tests apply a preset and
 * then read those fields. The last test covers the small reader that takes just the program name
 * out of a state.
 */
#include "PluginTestSupport.h"

#include "audio/dsp/CLegacyPresets.h"
#include "audio/plugin/CAudioPluginLegacyPresets.h"
#include "audio/plugin/CAudioPluginXMLPresets.h"
#include "audio/plugin/CProgramNameDeSerializer.h"
#include "audio/plugin/CreateFactoryPresets.h"
#include "audio/plugin/IPreset.h"
#include "audio/plugin/IPresetsOwner.h"
#include "core/TDynamicCollection.h"
#include "datamodel/CCaptureParam.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/IReadDataStream.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Audio::Plugin {
namespace {

using DataModel::Objects::CCaptureParam;
using Testing::TempFolder;

// The third argument is the interface the collection implements, which is what lets
// GetConnectedInputParams hand out a CParams pointer as an IInputParams pointer.
typedef CoreUtilities::TDynamicCollection<
    CCaptureParam, DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>,
    IPluginGUIConnections::IInputParams, Core::TNCDynamicVector<CCaptureParam, Core::CStepGrowthStrategy>>
    CParams;

std::string DataFile(const char* name) { return std::string(ORVEX_PLUGIN_TEST_DATA) + "/" + name; }

/// Records what a state reader was asked to read: the program name and the "gain" value.
class CRecordingState : public Serialization::IDeSerialize
{
public:
    bool Deserialize(const Serialization::IReadDataStream& stream) override
    {
        char* text = nullptr;
        applied.push_back(stream.ReadString("progName", text) ? Testing::Take(text) : "<none>");
        float value = -1.0f;
        stream.ReadFloat("gain", value);
        gains.push_back(value);
        return true;
    }
    std::vector<std::string> applied;
    std::vector<float> gains;
};

/// An instance with "Bypass" plus `filterParams` parameters ranging from min to max, a
/// bank, built-in presets and a program name.
class CTestOwner : public IPresetsOwner
{
public:
    // The collection gets filterParams + 1 elements because index 0 is Bypass; the filter's own
    // parameter n therefore sits at index n + 1. An empty preset list is passed on as a count of 0
    // with a null pointer.
    CTestOwner(int filterParams, std::vector<DSP::CLegacyPreset> presets = {}, float minimum = 0.0f,
               float maximum = 1.0f)
        : bank("Presets", 0), params(filterParams + 1),
          m_Presets(static_cast<int>(presets.size()), presets.empty() ? nullptr : presets.data())
    {
        // Bypass starts at 1, so a preset that turns it off leaves a visible change. The others
        // start in the middle of their range: -60 to 60 gives 0, and -100 to -20 gives -60.
        for (int i = 0; i < params.GetCount(); ++i)
        {
            CCaptureParam& param = params.GetElements().GetData()[i];
            param.GetParamInfo().SetMin(i == 0 ? 0.0f : minimum);
            param.GetParamInfo().SetMax(i == 0 ? 1.0f : maximum);
            param.SetValue(i == 0 ? 1.0f : (minimum + maximum) / 2);
        }
    }

    Serialization::CXmlDataObject& GetPresetsBank() override { return bank; }
    Serialization::IDeSerialize& GetStateReader() override { return state; }
    const DSP::ILegacyPresets& GetFilterPresets() const override { return m_Presets; }
    // Returns null while `connected` is false, which is how a test puts the owner in the state
    // before parameters are attached. The const_cast is needed because the method is const but
    // hands out parameters that presets write to.
    IPluginGUIConnections::IInputParams* GetConnectedInputParams() const override
    {
        return connected ? const_cast<CParams*>(&params) : nullptr;
    }
    void SetProgramName(const char* name) override { programName = name; }

    float Value(int i) const { return params.GetAt(i).GetValue(); }

    Serialization::CXmlDataObject bank;
    CRecordingState state;
    CParams params;
    bool connected = true;
    std::string programName = "User";

private:
    DSP::CLegacyPresets m_Presets;
};

// Copies the names into strings in index order, so a whole list can be compared in one
// expectation.
std::vector<std::string> Names(const Containers::IConstVector<IPreset>& presets)
{
    std::vector<std::string> names;
    for (int i = 0; i < presets.GetCount(); ++i)
        names.push_back(presets.GetAt(i).GetName());
    return names;
}

TEST(FactoryPresets, ABankIsListedInIndexOrderAndAppliesTheChosenState)
{
    CTestOwner owner(1);
    // The caller owns the returned collection. It is declared after the owner and so destroyed
    // before it, which matters because its entries work on that owner.
    std::unique_ptr<Containers::IVector<IPreset>> presets(
        CreateFactoryPresets(owner, DataFile("factory.presets").c_str()));
    ASSERT_NE(dynamic_cast<CAudioPluginXMLPresets*>(presets.get()), nullptr);

    // Entry 3 has no "progName": it reads as the last name it read itself, "" at first.
    EXPECT_EQ(Names(*presets), (std::vector<std::string>{"Init", "Warm", "Bright", "", "Narrow", "Soft", "Loud", "Thin",
                                                         "Fat", "Dark", "Eleventh", "Twelfth"}));
    // Applied out of order and with a two-digit index on purpose. The expected gain equals the
    // entry's index, so 10 shows that entry 10 found its own object and not that of entry 1.
    presets->GetAt(10).Apply();
    presets->GetAt(3).Apply();
    EXPECT_EQ(owner.state.applied, (std::vector<std::string>{"Eleventh", "<none>"}));
    EXPECT_EQ(owner.state.gains, (std::vector<float>{10.0f, 3.0f})) << "entry 10 reads \"Preset10\"";
}

TEST(FactoryPresets, BankCountsAreCheckedAndMissingObjectsReadEmptyAndApplyNothing)
{
    // `count` is the number of entries the collection must report for the given file content.
    struct CCase
    {
        const char* name;
        const char* xml;
        int count;
    };
    // A count that is absent, negative or not a number gives 0. A count of 2 over a single object
    // stays 2, and its root named X shows that the root's name does not matter. 2147483647, the
    // largest 32-bit int, is cut down to MaxCount.
    const CCase cases[] = {
        {"no count", "<Presets><Preset0><progName>A</progName></Preset0></Presets>", 0},
        {"negative count", "<Presets><PresetCount>-2</PresetCount></Presets>", 0},
        {"count not a number", "<Presets><PresetCount>many</PresetCount></Presets>", 0},
        {"count above the objects", "<X><PresetCount>2</PresetCount><Preset0><progName>A</progName></Preset0></X>", 2},
        {"count beyond reason", "<Presets><PresetCount>2147483647</PresetCount></Presets>",
         CAudioPluginXMLPresets::MaxCount},
    };
    TempFolder folder;
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("bank.presets");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the bank is opened. Opening it again for the next case discards the previous
        // content.
        std::ofstream(path) << c.xml;
        // The owner has one built-in preset, so falling back to the filter's list would show up as
        // a wrong type and a count of 1.
        CTestOwner owner(1, {DSP::CLegacyPreset(0, "Built-in", nullptr, 1, nullptr)});
        std::unique_ptr<Containers::IVector<IPreset>> presets(CreateFactoryPresets(owner, path.c_str()));
        ASSERT_NE(dynamic_cast<CAudioPluginXMLPresets*>(presets.get()), nullptr)
            << "a bank that loads is used, even without presets";
        ASSERT_EQ(presets->GetCount(), c.count);
        // Entry 1 is counted but has no Preset1 object. Its name must read as empty, and applying
        // it must not reach the state reader at all.
        if (c.count == 2)
        {
            EXPECT_EQ(Names(*presets), (std::vector<std::string>{"A", ""}));
            presets->GetAt(1).Apply();
            EXPECT_TRUE(owner.state.applied.empty());
        }
    }
}

TEST(FactoryPresets, WithoutALoadableBankTheFiltersBuiltInPresetsAreListed)
{
    TempFolder folder;
    const std::string malformed = folder.File("broken.presets");
    // The root element is never closed, so the file exists but is not well-formed XML.
    std::ofstream(malformed) << "<Presets><PresetCount>1</PresetCount>";
    const std::string paths[] = {"", folder.File("missing.presets"), malformed};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        // The second preset is built from its kind alone, which leaves it without a name.
        CTestOwner owner(2, {DSP::CLegacyPreset(0, "Half", nullptr, 2, nullptr), DSP::CLegacyPreset(0)});
        std::unique_ptr<Containers::IVector<IPreset>> presets(CreateFactoryPresets(owner, path.c_str()));
        ASSERT_NE(dynamic_cast<CAudioPluginLegacyPresets*>(presets.get()), nullptr);
        EXPECT_EQ(Names(*presets), (std::vector<std::string>{"Half", ""})) << "a preset without a name reads \"\"";

        // With neither a bank nor built-in presets the result is still an object, just an empty
        // one, so callers can ask for its count without a null check.
        CTestOwner plain(2);
        std::unique_ptr<Containers::IVector<IPreset>> none(CreateFactoryPresets(plain, path.c_str()));
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->GetCount(), 0);
    }
}

TEST(FactoryPresets, ABuiltInValuePresetSetsEveryFilterParameterAndTheProgramName)
{
    // The preset's values start at the first filter parameter, not at Bypass: values[0] goes to
    // parameter 1 and values[1] to parameter 2.
    const float values[] = {0.25f, 0.75f};
    CTestOwner owner(2, {DSP::CLegacyPreset(0, "Quarter", nullptr, 2, values)});
    CAudioPluginLegacyPresets presets(owner);

    presets.GetAt(0).Apply();

    EXPECT_EQ(owner.Value(0), 0.0f) << "Bypass is turned off";
    EXPECT_EQ(owner.Value(1), 0.25f);
    EXPECT_EQ(owner.Value(2), 0.75f);
    EXPECT_EQ(owner.programName, "Quarter");
}

TEST(FactoryPresets, ARandomisingPresetDrawsOnlyTheMarkedParametersWithinTheirRanges)
{
    struct CRange
    {
        float minimum;
        float maximum;
    };
    // One range starts at zero, one spans it and one lies wholly below it. A draw that ignored the
    // minimum, for example by scaling from 0, would leave the last range.
    const CRange ranges[] = {{0.0f, 1.0f}, {-60.0f, 60.0f}, {-100.0f, -20.0f}};
    // For this kind of preset the numbers are marks rather than values. Only marks[1] is set, and
    // since Bypass comes first that selects parameter 2; parameters 1 and 3 must keep their middle
    // value.
    const float marks[] = {0.0f, 1.0f, 0.0f};
    for (const CRange& range : ranges)
    {
        SCOPED_TRACE(std::to_string(range.minimum) + " to " + std::to_string(range.maximum));
        CTestOwner owner(3, {DSP::CLegacyPreset(1, "Random", nullptr, 3, marks)}, range.minimum, range.maximum);
        CAudioPluginLegacyPresets presets(owner);
        const float middle = (range.minimum + range.maximum) / 2;
        // The draw is random, so a single run could land inside the range by luck. Repeating it on
        // the same owner also shows that the unmarked parameters do not drift.
        for (int run = 0; run < 50; ++run)
        {
            presets.GetAt(0).Apply();
            EXPECT_EQ(owner.Value(0), 0.0f);
            EXPECT_EQ(owner.Value(1), middle);
            EXPECT_GE(owner.Value(2), range.minimum);
            EXPECT_LE(owner.Value(2), range.maximum);
            EXPECT_EQ(owner.Value(3), middle);
        }
        EXPECT_EQ(owner.programName, "Random");
    }
}

TEST(FactoryPresets, BuiltInPresetsBeforeConnectionOrOutOfRangeChangeOnlyWhatTheyMay)
{
    const float values[] = {0.5f};
    // The second preset has kind 7, which is neither the value kind (0) nor the randomising kind
    // (1) used above.
    CTestOwner owner(
        1, {DSP::CLegacyPreset(0, "Half", nullptr, 1, values), DSP::CLegacyPreset(7, "Odd", nullptr, 1, values)});
    CAudioPluginLegacyPresets presets(owner);
    owner.connected = false;
    // Without connected parameters the program name is still set, while Bypass stays at 1 because
    // there is nothing to write to.
    presets.GetAt(0).Apply();
    EXPECT_EQ(owner.programName, "Half");
    EXPECT_EQ(owner.Value(0), 1.0f);
    EXPECT_EQ(owner.Value(1), 0.5f);

    owner.connected = true;
    // Moved away from the preset's 0.5, so that an unknown kind writing its values would be
    // noticed.
    owner.params.GetAtMutable(1).SetValue(0.125f);
    presets.GetAt(1).Apply();
    EXPECT_EQ(owner.Value(0), 0.0f) << "an unknown kind still turns Bypass off";
    EXPECT_EQ(owner.Value(1), 0.125f);
    EXPECT_EQ(owner.programName, "Odd");

    CAudioPluginLegacyPreset stray;
    // The owner has two presets, so index 5 is out of range: the name reads as empty and Apply
    // leaves even the program name alone.
    stray.SetOwner(&owner, 5);
    EXPECT_STREQ(stray.GetName(), "");
    stray.Apply();
    EXPECT_EQ(owner.programName, "Odd");
    // Never given an owner, so both calls have to cope with having nothing to work on.
    CAudioPluginXMLPreset orphan;
    EXPECT_STREQ(orphan.GetName(), "");
    orphan.Apply();
}

TEST(CProgramNameDeSerializer, ReadsOnlyTheProgramName)
{
    CProgramNameDeSerializer reader;
    auto state = Testing::Parsed("<P><progName>Lead</progName><bypass>1</bypass></P>");
    EXPECT_TRUE(reader.Deserialize(*state));
    EXPECT_STREQ(reader.GetName(), "Lead");
    // The same reader is used again to show that a state without a name returns false and also
    // clears "Lead", so a stale name cannot be taken for the new state's.
    auto empty = Testing::Parsed("<P><bypass>1</bypass></P>");
    EXPECT_FALSE(reader.Deserialize(*empty));
    EXPECT_STREQ(reader.GetName(), "");
}

} // namespace
} // namespace Orvex::Audio::Plugin
