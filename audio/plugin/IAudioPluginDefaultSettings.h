#pragma once

#include "audio/plugin/IAutomationSetting.h"
#include "audio/plugin/IMIDICCSetting.h"
#include "core/IEventProvider.h"
#include "core/IVector.h"

namespace Orvex::Audio::Plugin {

/// The global preferences of one plug-in module, shared by all its instances and kept in
/// "global.pref": the global skin file, default MIDI CC input and output settings, default
/// automation output switches and the output refresh rate. Each group has its own recursive
/// lock; group events are notified with that lock held, so a listener may call the group's
/// getters again.
class IAudioPluginDefaultSettings
{
public:
    /// [main-thread] Puts the defaults in place, then reads "global.pref" over them. True when
    /// the file was read and every entry in it was valid; false leaves the defaults wherever
    /// the file had nothing valid. No preferences file: nothing changes, false.
    virtual bool Load() = 0;
    /// [main-thread] Writes "global.pref" (root "GlobalSettings", version 3). False when there
    /// is no preferences file or it could not be written; a failed write leaves an earlier
    /// file as it was.
    virtual bool Save() = 0;

    /// Null gives the empty path.
    virtual void SetSkinFile(const char* path) = 0;
    /// Copy over the shorter count, then notify the group's event once.
    virtual void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputAutomationSettings(const Containers::IConstVector<IAutomationSetting>& settings) = 0;
    /// In updates per second; stored and notified only when it compares unequal (NaN never).
    virtual void SetOutputRefreshRate(double rate) = 0;

    /// A new[] copy, freed by the caller with delete[].
    virtual void GetSkinFile(char*& path) const = 0;
    /// Copy the defaults into the given vector over the shorter count.
    virtual void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const = 0;
    virtual double GetOutputRefreshRate() const = 0;
    /// A new[] copy of the factory skin file of the data folder, freed with delete[].
    virtual void GetDefaultSkinFile(char*& path) const = 0;

    /// Write the factory defaults into the given vector over the shorter of its count and
    /// the parameter count (no lock, no event).
    virtual void ResetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void ResetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void ResetOutputAutomationSettings(Containers::IVector<IAutomationSetting>& settings) const = 0;
    virtual double GetDefaultOutputRefreshRate() const = 0;

    virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetOutputAutomationSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetOutputRefreshRateChangedEvent() = 0;

    virtual ~IAudioPluginDefaultSettings() = default;
};

} // namespace Orvex::Audio::Plugin
