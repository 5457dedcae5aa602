#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/ICommand.h"

namespace Orvex::GUI {

class IButton;

/// A window's record of its default button: which registered button is the default one, and the
/// rule that a registered button becomes the default button whenever its focus changes (gained
/// or lost alike). [main-thread]
///
/// Registered buttons are borrowed and must outlive the manager: its destructor disconnects from
/// each of them, and nothing unregisters a single button. A window destroys its manager after
/// the members of a derived window class, so buttons held as such members must not be
/// registered unless they are destroyed later.
class CDefaultButtonManager
{
public:
    /// Runs SetDefaultButton with its button on every focus change of that button.
    class CButtonFocusCommand : public Core::ICommand
    {
    public:
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button) : m_manager(manager), m_button(button) {}
        void Execute() override;

    private:
        CDefaultButtonManager& m_manager;
        IButton& m_button;
    };

    CDefaultButtonManager() = default;
    CDefaultButtonManager(CDefaultButtonManager const&) = delete;
    CDefaultButtonManager& operator=(CDefaultButtonManager const&) = delete;
    /// Disconnects from every registered button, in registration order; the default button is
    /// not told anything.
    virtual ~CDefaultButtonManager();

    /// The current default button, or null.
    IButton* GetDefaultButton() const { return m_defaultButton; }
    /// Null only forgets the record (the previous button keeps its native role). Otherwise
    /// registers the button on first sight, tells the current default button SetDefault (false)
    /// (also when it is the same button), then the button SetDefault (true), and records it.
    void SetDefaultButton(IButton* button);

private:
    IButton* m_defaultButton = nullptr;
    std::vector<std::pair<IButton*, std::unique_ptr<CButtonFocusCommand>>> m_registrations;
};

} // namespace Orvex::GUI
