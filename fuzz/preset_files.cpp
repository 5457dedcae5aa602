// Factory preset files ("factory.presets") from arbitrary file content.
// Invariants: a file that does not load leaves the bank as it was and lists the filter's
// built-in presets; a loaded bank lists at most MaxCount presets; every name reads the same
// twice; applying a preset hands the state reader the preset's own object (its "progName" is
// the listed name) or nothing; built-in presets leave every parameter inside its range.

#include "FuzzCheck.h"
#include "FuzzXmlSupport.h"

#include "audio/dsp/CLegacyPresets.h"
#include "audio/plugin/CAudioPluginXMLPresets.h"
#include "audio/plugin/CreateFactoryPresets.h"
#include "audio/plugin/IPreset.h"
#include "audio/plugin/IPresetsOwner.h"
#include "core/TDynamicCollection.h"
#include "datamodel/CCaptureParam.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/IDeSerialize.h"
#include "serialization/IReadDataStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using DataModel::Objects::CCaptureParam;
using Orvex::Fuzz::Printed;

namespace {

// One object serves both sides: COwner returns it as IInputParams, while the range setup and the
// final check reach its CCaptureParam elements through GetElements.
typedef CoreUtilities::TDynamicCollection<
    CCaptureParam, DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>,
    IPluginGUIConnections::IInputParams, Core::TNCDynamicVector<CCaptureParam, Core::CStepGrowthStrategy>>
    CParams;

// Caps how many presets are read and applied per input. The count itself is still checked against
// MaxCount, but names and objects past the first 64 are not visited.
const int kApplied = 64;

// Remembers the last object handed to it and how often that happened, so the apply loop can tell
// "nothing was read" from "an object was read".
class CRecordingState : public Serialization::IDeSerialize
{
public:
    bool Deserialize(const Serialization::IReadDataStream& stream) override
    {
        ++calls;
        char* text = nullptr;
        hasName = stream.ReadString("progName", text);
        // A missing or null name becomes an empty string. The text is copied here because the
        // buffer, which the reader has to release, is deleted on the next line.
        name = hasName && text != nullptr ? text : "";
        delete[] text;
        return true;
    }
    int calls = 0;
    bool hasName = false;
    std::string name;
};

const float kMarks[] = {1.0f, 0.0f, 1.0f};
// Two of these lie outside the ranges set in COwner: -3 is below the minimum -1 of parameter 1,
// and 7 is above the maximum 1 of parameter 2. The range check after Apply therefore has something
// to catch.
const float kValues[] = {0.25f, -3.0f, 7.0f};

class COwner : public IPresetsOwner
{
public:
    COwner() : bank("Presets", 0), params(4)
    {
        Audio::DSP::CLegacyPreset presets[] = {Audio::DSP::CLegacyPreset(0, "Set", nullptr, 3, kValues),
                                               Audio::DSP::CLegacyPreset(1, "Random", nullptr, 3, kMarks)};
        m_presets.reset(new Audio::DSP::CLegacyPresets(2, presets));
        // Parameter 0 spans 0 to 1 and starts at 1, the others span -1 to 1 and start at 0.5.
        // There are four parameters but three values per preset, so the last has no value of its
        // own.
        for (int i = 0; i < params.GetCount(); ++i)
        {
            CCaptureParam& param = params.GetElements().GetData()[i];
            param.GetParamInfo().SetMin(i == 0 ? 0.0f : -1.0f);
            param.GetParamInfo().SetMax(1.0f);
            param.SetValue(i == 0 ? 1.0f : 0.5f);
        }
        // Gives the bank content before any load, so a failed load that empties it shows up in the
        // printed comparison, not just one that adds items.
        bank.WriteInt("kept", 5);
    }

    Serialization::CXmlDataObject& GetPresetsBank() override { return bank; }
    Serialization::IDeSerialize& GetStateReader() override { return state; }
    const Audio::DSP::ILegacyPresets& GetFilterPresets() const override { return *m_presets; }
    IPluginGUIConnections::IInputParams* GetConnectedInputParams() const override
    {
        return const_cast<CParams*>(&params);
    }
    // Null gets a visible text, since constructing a std::string from a null pointer is undefined.
    void SetProgramName(const char* name) override { programName = name != nullptr ? name : "<null>"; }

    Serialization::CXmlDataObject bank;
    CRecordingState state;
    CParams params;
    // Differs from both built-in names, so a first preset that never sets the program name fails
    // the check.
    std::string programName = "User";

private:
    std::unique_ptr<Audio::DSP::CLegacyPresets> m_presets;
};

class CFolder
{
public:
    CFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-presets-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~CFolder()
    {
        // The error_code overload reports a failed removal without throwing a filesystem_error out
        // of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::string File() const { return (m_path / "factory.presets").string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    static CFolder folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. Truncation removes the tail of a longer earlier input.
    std::ofstream(folder.File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // A new owner per input keeps bank, parameters and counters from carrying over; only the
    // folder is shared between runs.
    COwner owner;
    const std::string before = Printed(owner.bank);
    std::unique_ptr<Containers::IVector<IPreset>> presets(CreateFactoryPresets(owner, folder.File().c_str()));
    ORVEX_FUZZ_CHECK(presets != nullptr);
    const int count = presets->GetCount();
    // The dynamic type tells which source was chosen, and with it which rules apply below.
    const bool bank = dynamic_cast<CAudioPluginXMLPresets*>(presets.get()) != nullptr;
    if (!bank)
    {
        ORVEX_FUZZ_CHECK(Printed(owner.bank) == before);
        ORVEX_FUZZ_CHECK(count == 2);
    }
    ORVEX_FUZZ_CHECK(count >= 0 && count <= CAudioPluginXMLPresets::MaxCount);

    for (int i = 0; i < count && i < kApplied; ++i)
    {
        const IPreset& preset = presets->GetAt(i);
        const char* name = preset.GetName();
        ORVEX_FUZZ_CHECK(name != nullptr);
        const std::string listed(name);
        ORVEX_FUZZ_CHECK(listed == preset.GetName());
        const int calls = owner.state.calls;
        preset.Apply();
        if (bank)
        {
            ORVEX_FUZZ_CHECK(owner.state.calls == calls || owner.state.calls == calls + 1);
            // An object without a "progName" is accepted, as there is no name to compare.
            if (owner.state.calls == calls + 1 && owner.state.hasName)
                ORVEX_FUZZ_CHECK(owner.state.name == listed);
        }
        else
        {
            ORVEX_FUZZ_CHECK(owner.state.calls == calls && owner.programName == listed);
            // Parameters are not reset between presets, so each check sees the combined effect of
            // those applied so far. A NaN fails too, because both comparisons are false for it.
            for (int p = 0; p < owner.params.GetCount(); ++p)
            {
                CCaptureParam& param = owner.params.GetElements().GetData()[p];
                const float value = param.GetValue();
                ORVEX_FUZZ_CHECK(value >= param.GetParamInfo().GetMin() && value <= param.GetParamInfo().GetMax());
            }
        }
    }
    return 0;
}
