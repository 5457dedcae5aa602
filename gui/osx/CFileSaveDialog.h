#pragma once

#include "gui/osx/CFileDialog.h"

namespace Orvex::GUI::Dialogs {

/// Chooses a file to write through NSSavePanel. [main-thread]
class CFileSaveDialog : public CFileDialog
{
public:
    CFileSaveDialog();
    ~CFileSaveDialog() override;

    using CFileDialog::Run;
    /// Opens in the initial path's folder with its file name proposed.
    bool Run() override;
};

} // namespace Orvex::GUI::Dialogs
