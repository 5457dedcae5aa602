#pragma once

#include "audio/plugin/AutomationSettingsList.h"
#include "audio/plugin/IAudioPluginDefaultSettings.h"
#include "audio/plugin/MIDICCSettingsList.h"
#include "core/CCharString.h"
#include "core/CCriticalSection.h"
#include "core/CMTEventProvider.h"
#include "datamodel/CParamInfo.h"
#include "serialization/ISerializable.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

class IAudioPluginDataPath;

/// The global preferences of one plug-in module and their file "global.pref":
///   version (3), skinFile (relative to the data folder when inside it), inputCCSettings,
///   outputCCSettings, outputAutomationSettings (read from version 2), outputRefreshRate
///   (read from version 3)
/// with the lists of MIDI CC and automation records under the item name "item".
///
/// Sized once by SetParamsInfo to the parameters of the first instance, then read with Load.
/// All calls come from the main thread in practice; each group takes its own recursive lock,
/// never two at once. The two rates are atomics without a lock.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    static char const* const TypeID;

    /// The paths are borrowed and outlive the object; they give "global.pref" and the factory
    /// skin. Empty collections, both rates 50, the factory skin as skin file.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath);
    ~CAudioPluginDefaultSettings() override;

    /// [main-thread] Copies the descriptions (inputs with "Bypass" first), sizes the three
    /// groups to them and resets them to the defaults. Notifies nothing.
    void SetParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                       const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs);

    /// Writes the six entries; true when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads what the version allows over the current state: lists position by position, a
    /// relative skin path made absolute against the data folder, a refresh rate only when it
    /// lies in 1 to 500 updates per second. True when every read entry was valid.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

    bool Load() override;
    bool Save() override;

    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputAutomationSettings(const Containers::IConstVector<IAutomationSetting>& settings) override;
    void SetOutputRefreshRate(double rate) override;

    void GetSkinFile(char*& path) const override;
    void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const override;
    double GetOutputRefreshRate() const override;
    void GetDefaultSkinFile(char*& path) const override;

    /// Up to 128 parameters: channel 0 and controller i for parameter i. Above: channel 1 and
    /// controllers 0 to 127, then the next channel (16 wraps to 1). Off, with the parameter's
    /// range; the curve is left alone.
    void ResetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    /// Channel 1 from controller 1 on; controller 128 wraps to 0 on the next channel (16 wraps
    /// to 1). Off, with the parameter's range; the curve is left alone.
    void ResetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    /// Every switch off.
    void ResetOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const override;

    /// The plug-in definition's rate, which Load and older files fall back to. No event.
    void SetDefaultOutputRefreshRate(double rate);
    double GetDefaultOutputRefreshRate() const override;

    Core::IEventProvider& GetInputCCSettingsChangedEvent() override;
    Core::IEventProvider& GetOutputCCSettingsChangedEvent() override;
    Core::IEventProvider& GetOutputAutomationSettingsChangedEvent() override;
    Core::IEventProvider& GetOutputRefreshRateChangedEvent() override;

    /// The refresh rates that a stored file may give, in updates per second.
    static constexpr double kMinOutputRefreshRate = 1.0;
    static constexpr double kMaxOutputRefreshRate = 500.0;

private:
    using CParamInfoVector = Core::TDynamicVector<DataModel::Objects::CParamInfo, Core::CStepGrowthStrategy,
                                                  Core::TEqualOperatorCopier<DataModel::Objects::CParamInfo>>;
    using CParamInfoCollection =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                          Containers::IVector<DataModel::Objects::IConstParamInfo>, CParamInfoVector>;

    static void CopyParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& source,
                               CParamInfoCollection& destination);

    CMIDICCSettingsCollection inputCCSettings;
    CMIDICCSettingsCollection outputCCSettings;
    CAutomationSettingsCollection outputAutomationSettings;
    Core::CCharString skinFile;
    const IAudioPluginDataPath* dataPath;
    System::CMTEventProvider inputCCSettingsChangedEvent;
    System::CMTEventProvider outputCCSettingsChangedEvent;
    System::CMTEventProvider outputAutomationSettingsChangedEvent;
    System::CMTEventProvider outputRefreshRateChangedEvent;
    CParamInfoCollection inputParamsInfo;
    CParamInfoCollection outputParamsInfo;
    mutable System::CCriticalSection inputCCLock;
    mutable System::CCriticalSection outputCCLock;
    mutable System::CCriticalSection automationLock;
    mutable System::CCriticalSection skinFileLock;
    Core::CCharString dataFolder;
    std::atomic<double> outputRefreshRate;
    std::atomic<double> defaultOutputRefreshRate;
};

} // namespace Orvex::Audio::Plugin
