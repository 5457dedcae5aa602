#pragma once

#include "gui/osx/CFileDialog.h"

namespace Orvex::GUI::Dialogs {

/// Chooses an existing file through NSOpenPanel. [main-thread]
class CFileOpenDialog : public CFileDialog
{
public:
    CFileOpenDialog();
    ~CFileOpenDialog() override;

    using CFileDialog::Run;
    /// Opens in the initial path's folder with its file name proposed, showing the allowed
    /// types only.
    bool Run() override;
};

} // namespace Orvex::GUI::Dialogs
