#pragma once

#include "SkinEngine/SkinModelObjectTypes.h"
#include "core/ICommand.h"
#include "core/IDisconnect.h"
#include "core/TIConnect.h"

/// The command of an "OpenUrl" action: opens the current text of a read-only string with the
/// opener it was given. Used on the thread that loads and runs the skin; takes no lock.
class COpenUrlFunctionWrapperCommand : public virtual Orvex::Core::ICommand,
                                       public virtual Orvex::Core::IDisconnect,
                                       public virtual Orvex::Core::TIConnect<Orvex::SkinEngine::TConstStringObject>
{
public:
    /// Opens a URL or a file path; true when it was opened. The skin's owner gives the
    /// system's (Orvex::GUI::OpenWithSystem), tests give a recorder.
    using TOpener = bool (*)(char const* text);

    /// No string connected yet. A null opener opens nothing.
    explicit COpenUrlFunctionWrapperCommand(TOpener opener) : opener(opener) {}
    COpenUrlFunctionWrapperCommand(COpenUrlFunctionWrapperCommand const&) = delete;
    COpenUrlFunctionWrapperCommand& operator=(COpenUrlFunctionWrapperCommand const&) = delete;

    /// Opens the connected string's current text; without a string (or opener) does nothing.
    void Execute() override;
    ~COpenUrlFunctionWrapperCommand() override = default;
    /// The string (borrowed, until Disconnect or the next Connect) whose text Execute opens.
    void Connect(Orvex::SkinEngine::TConstStringObject& text) override { url = &text; }
    /// Forgets the string.
    void Disconnect() override { url = nullptr; }

private:
    Orvex::SkinEngine::TConstStringObject* url = nullptr;
    TOpener opener;
};
