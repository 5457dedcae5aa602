/*
 * Moves the default role from button to button. A button seen for the first time gets a focus
 * command, which calls SetDefaultButton again on later focus changes and then finds the button
 * registered.
 */
#include "gui/CDefaultButtonManager.h"

#include <algorithm>

#include "gui/IButton.h"

namespace Orvex::GUI {

void CDefaultButtonManager::CButtonFocusCommand::Execute() { m_manager.SetDefaultButton(&m_button); }

CDefaultButtonManager::~CDefaultButtonManager()
{
    for (auto& registration : m_registrations)
        registration.first->GetFocusChangedEvent().Disconnect(registration.second.get());
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button == nullptr)
    {
        m_defaultButton = nullptr;
        return;
    }
    auto const registered = std::find_if(m_registrations.begin(), m_registrations.end(),
                                         [button](auto const& registration) { return registration.first == button; });
    if (registered == m_registrations.end())
    {
        auto command = std::make_unique<CButtonFocusCommand>(*this, *button);
        button->GetFocusChangedEvent().Connect(command.get());
        // Growing the vector moves the pointer, not the command, so the address given to the event
        // stays valid.
        m_registrations.emplace_back(button, std::move(command));
    }
    // Off before on: a button that already is the default ends up as the default.
    if (m_defaultButton != nullptr)
        m_defaultButton->SetDefault(false);
    button->SetDefault(true);
    m_defaultButton = button;
}

} // namespace Orvex::GUI
