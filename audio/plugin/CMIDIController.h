#pragma once

#include "audio/plugin/AutomationSettingsList.h"
#include "audio/plugin/CMIDICCMessage.h"
#include "audio/plugin/IMIDIController.h"
#include "audio/plugin/MIDICCSettingsList.h"
#include "core/CEventProvider.h"

namespace Orvex::Audio::Plugin {

/// The MIDI and automation mapping of one plug-in instance, data only: the host adapter maps
/// control changes and output values with the records found here.
///
/// Threads: the audio thread reads the records in place and writes the last message; the
/// main thread (settings dialog, state reader, copies of the global defaults) writes the
/// records. The controller has no lock; the records' fields are atomics and never move.
class CMIDIController : public virtual IMIDIController
{
public:
    /// [main-thread] inputCount framework input parameters ("Bypass" included) and
    /// outputCount output parameters; every record default-constructed.
    CMIDIController(int inputCount, int outputCount);
    ~CMIDIController() override;

    const Containers::IVector<IMIDICCSetting>& GetMIDIInputSettings() const override;
    Containers::IVector<IMIDICCSetting>& GetMIDIInputSettings() override;
    const Containers::IVector<IMIDICCSetting>& GetMIDIOutputSettings() const override;
    Containers::IVector<IMIDICCSetting>& GetMIDIOutputSettings() override;
    const Containers::IVector<IAutomationSetting>& GetAutomationOutputSettings() const override;
    Containers::IVector<IAutomationSetting>& GetAutomationOutputSettings() override;
    CMIDICCMessage& GetLastMessage() override;

    Core::IEventProvider& GetControllerEvent();

    /// The element vectors, for the list serializers of the instance state.
    CMIDICCSettingsVector& GetMIDIInputSettingsVector();
    CMIDICCSettingsVector& GetMIDIOutputSettingsVector();
    CAutomationSettingsVector& GetAutomationOutputSettingsVector();

private:
    CMIDICCSettingsCollection m_inputSettings;
    CMIDICCSettingsCollection m_outputSettings;
    CAutomationSettingsCollection m_automationSettings;
    CMIDICCMessage m_lastMessage;
    Core::CEventProvider m_controllerEvent;
};

} // namespace Orvex::Audio::Plugin
