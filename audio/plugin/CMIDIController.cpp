/*
 * Owns the mapping records of a plug-in instance and gives access to them in two forms: as
 * interface collections and as the element vectors inside the same collections. The constructor
 * sets the size of the three lists. The last message and the controller event are plain members
 * handed out by reference, so those references last as long as the controller.
 */
#include "audio/plugin/CMIDIController.h"

namespace Orvex::Audio::Plugin {

// outputCount sizes two lists: with 3 inputs and 2 outputs there are 3 input, 2 output and 2
// automation records.
CMIDIController::CMIDIController(int inputCount, int outputCount)
    : m_inputSettings(inputCount), m_outputSettings(outputCount), m_automationSettings(outputCount)
{
}

CMIDIController::~CMIDIController() = default;

const Containers::IVector<IMIDICCSetting>& CMIDIController::GetMIDIInputSettings() const { return m_inputSettings; }

Containers::IVector<IMIDICCSetting>& CMIDIController::GetMIDIInputSettings() { return m_inputSettings; }

const Containers::IVector<IMIDICCSetting>& CMIDIController::GetMIDIOutputSettings() const { return m_outputSettings; }

Containers::IVector<IMIDICCSetting>& CMIDIController::GetMIDIOutputSettings() { return m_outputSettings; }

const Containers::IVector<IAutomationSetting>& CMIDIController::GetAutomationOutputSettings() const
{
    return m_automationSettings;
}

Containers::IVector<IAutomationSetting>& CMIDIController::GetAutomationOutputSettings() { return m_automationSettings; }

CMIDICCMessage& CMIDIController::GetLastMessage() { return m_lastMessage; }

Core::IEventProvider& CMIDIController::GetControllerEvent() { return m_controllerEvent; }

CMIDICCSettingsVector& CMIDIController::GetMIDIInputSettingsVector() { return m_inputSettings.GetElements(); }

CMIDICCSettingsVector& CMIDIController::GetMIDIOutputSettingsVector() { return m_outputSettings.GetElements(); }

CAutomationSettingsVector& CMIDIController::GetAutomationOutputSettingsVector()
{
    return m_automationSettings.GetElements();
}

} // namespace Orvex::Audio::Plugin
