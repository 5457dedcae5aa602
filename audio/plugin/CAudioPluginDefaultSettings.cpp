/*
 * Keeps the settings that new instances start from and moves them between memory and an XML file.
 * SetParamsInfo has to run first, because it gives the three lists their lengths; the other calls
 * work on the items already there. Load puts everything back to the defaults and then lays the
 * file over them through Deserialize, and Save writes through Serialize. The setters of the lists
 * and of the refresh rate notify a changed event, whereas loading and resetting do not.
 */
#include "audio/plugin/CAudioPluginDefaultSettings.h"

#include "audio/plugin/AudioPluginFolders.h"
#include "audio/plugin/IAudioPluginDataPath.h"
#include "core/CAutoLock.h"
#include "core/CFilePath.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <cmath>
#include <cstdio>

namespace Orvex::Audio::Plugin {

using Containers::IConstVector;
using Containers::IVector;
using Core::CAutoLock;
using DataModel::Objects::IConstParamInfo;

char const* const CAudioPluginDefaultSettings::TypeID = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";

namespace {

const char* const kItemName = "item";
// Written to every saved file. Deserialize branches on the versions up to 1 and up to 2, so a
// higher number here must leave those branches intact for older files.
const int kSettingsVersion = 3;

int Smaller(int a, int b) { return a < b ? a : b; }

// The five calls of a reset, in their order.
void ResetSetting(IMIDICCSetting& setting, int channel, int controller, const IConstParamInfo& info)
{
    setting.SetChannel(channel);
    setting.SetEnabled(false);
    setting.SetController(controller);
    setting.SetMin(info.GetMin());
    setting.SetMax(info.GetMax());
}

// The next controller, and channel, of a numbering that runs through 16 channels of 128.
void Advance(int& channel, int& controller)
{
    // Channel 1, controller 127 is followed by channel 2, controller 0. After channel 16,
    // controller 127 the numbering starts again at channel 1, so pairs repeat after 16 * 128 =
    // 2048 steps.
    if (++controller == 128)
    {
        controller = 0;
        if (++channel == 17)
            channel = 1;
    }
}

bool IsValidRefreshRate(double rate)
{
    // Both limits count as valid: 1.0 and 500.0 pass, 0.5 and 500.1 do not.
    return std::isfinite(rate) && rate >= CAudioPluginDefaultSettings::kMinOutputRefreshRate &&
           rate <= CAudioPluginDefaultSettings::kMaxOutputRefreshRate;
}

} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath)
    : dataPath(dataPath), outputRefreshRate(50.0), defaultOutputRefreshRate(50.0)
{
    // The default skin arrives as a new[] duplicate that skinFile takes over. The call reads
    // dataPath, which the initialiser list has already set.
    char* path = nullptr;
    GetDefaultSkinFile(path);
    skinFile.Attach(path);
    dataFolder.Attach(GetPluginDataFolder());
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

void CAudioPluginDefaultSettings::CopyParamsInfo(const IConstVector<IConstParamInfo>& source,
                                                 CParamInfoCollection& destination)
{
    // Both callers hold the lock of the CC group that the descriptions belong to.
    const int count = source.GetCount();
    destination.GetElements().Resize(count, true);
    for (int i = 0; i < count; ++i)
        destination.GetElements().GetData()[i] = source.GetAt(i);
}

void CAudioPluginDefaultSettings::SetParamsInfo(const IConstVector<IConstParamInfo>& inputs,
                                                const IConstVector<IConstParamInfo>& outputs)
{
    {
        CAutoLock lock(inputCCLock);
        // The descriptions go first: the list takes its length from them, and the reset covers no
        // more items than there are descriptions and reads its ranges from them.
        CopyParamsInfo(inputs, inputParamsInfo);
        inputCCSettings.GetElements().Resize(inputParamsInfo.GetCount(), true);
        ResetInputCCSettings(inputCCSettings);
    }
    {
        CAutoLock lock(outputCCLock);
        CopyParamsInfo(outputs, outputParamsInfo);
        outputCCSettings.GetElements().Resize(outputParamsInfo.GetCount(), true);
        ResetOutputCCSettings(outputCCSettings);
    }
    {
        CAutoLock lock(automationLock);
        // There is one switch per output parameter, so this block has to follow the one that
        // stores the output descriptions.
        outputAutomationSettings.GetElements().Resize(outputParamsInfo.GetCount(), true);
        ResetOutputAutomationSettings(outputAutomationSettings);
    }
}

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    // In the lines below the write stands before "&& ok", so that one failed entry does not keep
    // the later ones from being written.
    bool ok = stream.WriteInt("version", kSettingsVersion);
    {
        CAutoLock lock(skinFileLock);
        // The path is shortened in a copy, so skinFile itself stays as it is. With the data folder
        // "/p/Foo data", a skin "/p/Foo data/Skins/a.xml" is stored as "Skins/a.xml" and still
        // resolves when the folder has moved.
        Core::CFilePath path(skinFile.GetString());
        path.MakeRelativeToCaseSensitive(dataFolder.GetString());
        ok = stream.WriteString("skinFile", path.GetString()) && ok;
    }
    {
        CAutoLock lock(inputCCLock);
        ok = stream.WriteObject("inputCCSettings",
                                CMIDICCSettingsSerializer(inputCCSettings.GetElements(), kItemName)) &&
             ok;
    }
    {
        CAutoLock lock(outputCCLock);
        ok = stream.WriteObject("outputCCSettings",
                                CMIDICCSettingsSerializer(outputCCSettings.GetElements(), kItemName)) &&
             ok;
    }
    {
        CAutoLock lock(automationLock);
        ok = stream.WriteObject("outputAutomationSettings",
                                CAutomationSettingsSerializer(outputAutomationSettings.GetElements(), kItemName)) &&
             ok;
    }
    ok = stream.WriteDouble("outputRefreshRate", GetOutputRefreshRate()) && ok;
    return ok;
}

bool CAudioPluginDefaultSettings::Deserialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    bool ok = stream.ReadInt("version", version);

    char* storedSkin = nullptr;
    if (stream.ReadString("skinFile", storedSkin))
    {
        Core::CFilePath path;
        // The path object takes over the text that was read. It is made absolute before the lock
        // is taken, which then covers only the assignment.
        path.Attach(storedSkin);
        path.MakeAbsolute(dataFolder.GetString());
        CAutoLock lock(skinFileLock);
        skinFile = path.GetString();
    }
    else
    {
        // Without a stored skin the current one stays, and only the result tells of it.
        ok = false;
    }
    {
        CAutoLock lock(inputCCLock);
        CMIDICCSettingsDeSerializer reader(inputCCSettings.GetElements(), kItemName);
        ok = stream.ReadObject("inputCCSettings", reader) && ok;
    }
    {
        CAutoLock lock(outputCCLock);
        CMIDICCSettingsDeSerializer reader(outputCCSettings.GetElements(), kItemName);
        ok = stream.ReadObject("outputCCSettings", reader) && ok;
    }
    {
        CAutoLock lock(automationLock);
        // A version 1 file has no automation switches, so they are all turned off and the result
        // is not lowered for the missing entry.
        if (version <= 1)
        {
            ResetOutputAutomationSettings(outputAutomationSettings);
        }
        else
        {
            CAutomationSettingsDeSerializer reader(outputAutomationSettings.GetElements(), kItemName);
            ok = stream.ReadObject("outputAutomationSettings", reader) && ok;
        }
    }
    // A version 2 file takes the default rate here. A version 3 file with a missing rate, or one
    // such as 0.5, keeps the current rate and makes the result false.
    if (version <= 2)
    {
        outputRefreshRate.store(GetDefaultOutputRefreshRate());
    }
    else
    {
        double rate = 0.0;
        if (stream.ReadDouble("outputRefreshRate", rate) && IsValidRefreshRate(rate))
            outputRefreshRate.store(rate);
        else
            ok = false;
    }
    return ok;
}

bool CAudioPluginDefaultSettings::Load()
{
    const char* file = dataPath->GetGlobalPreferencesFile();
    // Leaves before anything is reset: without a preferences path the current settings stay, while
    // a file that cannot be read leaves the defaults in place.
    if (file[0] == '\0')
        return false;
    Serialization::CXmlDataObject object("Root", 0);
    {
        // Resetting comes before reading, since Deserialize keeps the current state for what the
        // file lacks or holds out of range. After a Load that state is the default, not a
        // leftover.
        char* path = nullptr;
        GetDefaultSkinFile(path);
        CAutoLock lock(skinFileLock);
        skinFile.Attach(path);
    }
    {
        CAutoLock lock(inputCCLock);
        ResetInputCCSettings(inputCCSettings);
    }
    {
        CAutoLock lock(outputCCLock);
        ResetOutputCCSettings(outputCCSettings);
    }
    {
        CAutoLock lock(automationLock);
        ResetOutputAutomationSettings(outputAutomationSettings);
    }
    outputRefreshRate.store(GetDefaultOutputRefreshRate());
    if (!object.LoadFromFile(file))
        return false;
    return Deserialize(object);
}

bool CAudioPluginDefaultSettings::Save()
{
    const char* file = dataPath->GetGlobalPreferencesFile();
    if (file[0] == '\0')
        return false;
    Serialization::CXmlDataObject object("GlobalSettings", 0);
    // A failed entry does not stop the save. The file is still replaced with what could be
    // written, and the result is false.
    bool ok = Serialize(object);
    // Written beside the file and renamed over it, so that a failed write (a full disk)
    // keeps the previous preferences.
    Core::CCharString temporary(file);
    // Appending to the full path keeps the temporary file in the same folder, as a rename cannot
    // cross file systems.
    temporary.Append(".tmp");
    // The rename runs only after a complete save; if either step fails, the temporary file is
    // removed.
    if (!object.SaveToFile(temporary.GetString()) || std::rename(temporary.GetString(), file) != 0)
    {
        std::remove(temporary.GetString());
        return false;
    }
    return ok;
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    CAutoLock lock(skinFileLock);
    skinFile = path;
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const IConstVector<IMIDICCSetting>& settings)
{
    CAutoLock lock(inputCCLock);
    CopyMIDICCSettings(settings, inputCCSettings);
    // Notified with the lock still held: a listener that reads the list back during this call
    // takes the same lock again, which works only because it is recursive.
    inputCCSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const IConstVector<IMIDICCSetting>& settings)
{
    CAutoLock lock(outputCCLock);
    CopyMIDICCSettings(settings, outputCCSettings);
    outputCCSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputAutomationSettings(const IConstVector<IAutomationSetting>& settings)
{
    CAutoLock lock(automationLock);
    // With 5 settings given and 3 held, the first three are copied and two ignored; with 2 given,
    // the third keeps its state.
    const int count = Smaller(settings.GetCount(), outputAutomationSettings.GetCount());
    for (int i = 0; i < count; ++i)
        outputAutomationSettings.GetAtMutable(i).SetEnabled(settings.GetAt(i).IsEnabled());
    outputAutomationSettingsChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    // A NaN compares equal to nothing but is refused, as is the current value.
    if (std::isnan(rate) || std::isnan(GetOutputRefreshRate()) || rate == GetOutputRefreshRate())
        return;
    // Stored before the event, so that a listener asking for the rate gets the new one.
    outputRefreshRate.store(rate);
    outputRefreshRateChangedEvent.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
    CAutoLock lock(skinFileLock);
    // Duplicated under the lock, because a later SetSkinFile may replace the text behind skinFile.
    // The caller frees the copy with delete[].
    path = skinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(inputCCLock);
    CopyMIDICCSettings(inputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    CAutoLock lock(outputCCLock);
    CopyMIDICCSettings(outputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputAutomationSettings(IVector<IAutomationSetting>& settings) const
{
    CAutoLock lock(automationLock);
    const int count = Smaller(settings.GetCount(), outputAutomationSettings.GetCount());
    for (int i = 0; i < count; ++i)
        settings.GetAtMutable(i).SetEnabled(outputAutomationSettings.GetAt(i).IsEnabled());
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const { return outputRefreshRate.load(); }

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& path) const
{
    path = Core::CCharString(dataPath->GetFactorySkinFile()).Duplicate();
}

void CAudioPluginDefaultSettings::ResetInputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    const int count = Smaller(settings.GetCount(), inputParamsInfo.GetCount());
    // The length of the list decides the numbering of all its items. With 128 parameters, the last
    // gets channel 0, controller 127; with 129, parameter 0 moves to channel 1, controller 0 and
    // parameter 128 gets channel 2, controller 0. No lock is taken here; the calls from
    // SetParamsInfo and Load hold inputCCLock.
    if (count <= 128)
    {
        for (int i = 0; i < count; ++i)
            ResetSetting(settings.GetAtMutable(i), 0, i, inputParamsInfo.GetAt(i));
        return;
    }
    int channel = 1;
    int controller = 0;
    for (int i = 0; i < count; ++i)
    {
        ResetSetting(settings.GetAtMutable(i), channel, controller, inputParamsInfo.GetAt(i));
        Advance(channel, controller);
    }
}

void CAudioPluginDefaultSettings::ResetOutputCCSettings(IVector<IMIDICCSetting>& settings) const
{
    const int count = Smaller(settings.GetCount(), outputParamsInfo.GetCount());
    // Short lists start on channel 1 too, unlike the inputs. Starting from controller 1, parameter
    // 126 gets controller 127 and parameter 127 gets channel 2, controller 0.
    int channel = 1;
    int controller = 1;
    for (int i = 0; i < count; ++i)
    {
        ResetSetting(settings.GetAtMutable(i), channel, controller, outputParamsInfo.GetAt(i));
        Advance(channel, controller);
    }
}

void CAudioPluginDefaultSettings::ResetOutputAutomationSettings(IVector<IAutomationSetting>& settings) const
{
    const int count = Smaller(settings.GetCount(), outputParamsInfo.GetCount());
    for (int i = 0; i < count; ++i)
        settings.GetAtMutable(i).SetEnabled(false);
}

// The current rate does not change; the new default counts from the next Load or the next reading
// of a file older than version 3.
void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate) { defaultOutputRefreshRate.store(rate); }

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const { return defaultOutputRefreshRate.load(); }

Core::IEventProvider& CAudioPluginDefaultSettings::GetInputCCSettingsChangedEvent()
{
    return inputCCSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputCCSettingsChangedEvent()
{
    return outputCCSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputAutomationSettingsChangedEvent()
{
    return outputAutomationSettingsChangedEvent;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputRefreshRateChangedEvent()
{
    return outputRefreshRateChangedEvent;
}

} // namespace Orvex::Audio::Plugin
