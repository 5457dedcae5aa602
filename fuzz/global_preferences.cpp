// The plug-in's global preferences ("global.pref") loaded from arbitrary file content.
// Invariants: whatever the file held, the loaded settings lie in their ranges (MIDI channels
// 0 (any) to 16, controllers 0 to 127, a refresh rate of 1 to 500 updates per second);
// loading the same file twice gives the same settings; what is saved then loads in full into
// a fresh object with equal settings.

#include "FuzzCheck.h"
#include "FuzzXmlSupport.h"

#include "audio/plugin/AudioPluginFolders.h"
#include "audio/plugin/CAudioPluginDefaultSettings.h"
#include "audio/plugin/CAudioPluginFilePathsBase.h"
#include "datamodel/CParamInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Orvex;
using namespace Orvex::Audio::Plugin;
using Orvex::Fuzz::Printed;

namespace {

using CParamInfos =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                      Containers::IVector<DataModel::Objects::IConstParamInfo>,
                                      Core::TDynamicVector<DataModel::Objects::CParamInfo, Core::CStepGrowthStrategy,
                                                           Core::TEqualOperatorCopier<DataModel::Objects::CParamInfo>>>;

const int kInputs = 3;
const int kOutputs = 2;

// The preferences file inside a scratch folder of the run, and the module's data folder.
class CPaths : public CAudioPluginFilePathsBase
{
public:
    CPaths()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-pref-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr)
            std::abort();
        m_folder = pattern;
        m_globalPreferencesFile = (m_folder + "/global.pref").c_str();
        char* data = GetPluginDataFolder();
        m_defaultSkinFile = (std::string(data != nullptr ? data : "") + "/Skins/default.xml").c_str();
        delete[] data;
    }
    ~CPaths() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::string File() const { return m_globalPreferencesFile.GetString(); }

private:
    std::string m_folder;
};

CParamInfos Params(int n)
{
    CParamInfos params(n);
    for (int i = 0; i < n; ++i)
    {
        params.GetElements().GetData()[i].SetMin(-static_cast<float>(i));
        params.GetElements().GetData()[i].SetMax(static_cast<float>(i + 1));
    }
    return params;
}

// Everything the settings hold, as written by their own Serialize.
std::string State(const CAudioPluginDefaultSettings& settings)
{
    Serialization::CXmlDataObject object("GlobalSettings", 0);
    ORVEX_FUZZ_CHECK(settings.Serialize(object));
    return Printed(object);
}

void CheckRanges(const Containers::IConstVector<IMIDICCSetting>& settings)
{
    for (int i = 0; i < settings.GetCount(); ++i)
    {
        const IMIDICCSetting& setting = settings.GetAt(i);
        ORVEX_FUZZ_CHECK(setting.GetChannel() >= 0 && setting.GetChannel() <= 16);
        ORVEX_FUZZ_CHECK(setting.GetController() >= 0 && setting.GetController() <= 127);
    }
}

void CheckRanges(const CAudioPluginDefaultSettings& settings)
{
    CMIDICCSettingsCollection inputs(kInputs + 1);
    settings.GetInputCCSettings(inputs);
    CheckRanges(inputs);
    CMIDICCSettingsCollection outputs(kOutputs);
    settings.GetOutputCCSettings(outputs);
    CheckRanges(outputs);
    const double rate = settings.GetOutputRefreshRate();
    ORVEX_FUZZ_CHECK(rate >= CAudioPluginDefaultSettings::kMinOutputRefreshRate &&
                     rate <= CAudioPluginDefaultSettings::kMaxOutputRefreshRate);
}

std::unique_ptr<CAudioPluginDefaultSettings> Make(const CPaths& paths)
{
    std::unique_ptr<CAudioPluginDefaultSettings> settings(new CAudioPluginDefaultSettings(&paths));
    settings->SetDefaultOutputRefreshRate(60.0);
    settings->SetParamsInfo(Params(kInputs), Params(kOutputs));
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    static CPaths paths;
    std::ofstream(paths.File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::unique_ptr<CAudioPluginDefaultSettings> settings = Make(paths);
    settings->Load();
    CheckRanges(*settings);
    const std::string loaded = State(*settings);

    std::unique_ptr<CAudioPluginDefaultSettings> again = Make(paths);
    again->Load();
    ORVEX_FUZZ_CHECK(State(*again) == loaded);

    // Every text is stored as UTF-8 (see FuzzXmlSupport.h), so the settings save and read back.
    ORVEX_FUZZ_CHECK(Orvex::Fuzz::IsValidUtf8(loaded));
    ORVEX_FUZZ_CHECK(settings->Save());
    std::unique_ptr<CAudioPluginDefaultSettings> saved = Make(paths);
    ORVEX_FUZZ_CHECK(saved->Load());
    ORVEX_FUZZ_CHECK(State(*saved) == loaded);
    return 0;
}
