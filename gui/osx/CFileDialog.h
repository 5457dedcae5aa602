#pragma once

#include "core/CCharString.h"
#include "platform/objc/runtime.h"

namespace Orvex::GUI {

class IObject;

namespace Dialogs {

/// What the open and save panels share: the allowed extensions, the title, the initial path and
/// the extension added to a chosen name without one. Made, configured, run once and destroyed.
/// [main-thread]
class CFileDialog
{
public:
    CFileDialog() = default;
    CFileDialog(CFileDialog const&) = delete;
    CFileDialog& operator=(CFileDialog const&) = delete;
    /// Releases the type list; the derived dialog releases its panel.
    virtual ~CFileDialog();

    /// Runs the native panel modally; true for OK.
    virtual bool Run() = 0;

    /// Allows the extension (without dot, such as "xml"); a null one is not added. The
    /// description is not shown: the panels filter by extension only. Without any, every
    /// type is allowed.
    void AddFileType(char const* description, char const* extension);
    /// The panel's title; null gives none.
    void SetTitle(char const* title);
    /// Kept normalised (back-slashes become slashes, runs of slashes one); null clears it.
    void SetInitialPath(char const* path);
    /// Added with a dot to a chosen file name that has none (the folders do not count).
    void SetDefaultExtension(char const* extension);

    /// Runs the panel modally (for the whole application: the owner is not used). On OK,
    /// path gets a new[] copy of the chosen path that the caller frees, and the result is
    /// true; otherwise path gets null and the result is false.
    bool Run(IObject* owner, char** path);

protected:
    /// The folder (up to and including the last "/") and the file name (after it) of the
    /// initial path; both empty without one.
    void SplitInitialPath(Core::CCharString& folder, Core::CCharString& file) const;

    id m_panel = nil;     // owned by the derived dialog
    id m_fileTypes = nil; // owned NSMutableArray of NSString; nil for every type
    Core::CCharString m_initialPath;
    Core::CCharString m_defaultExtension;
};

} // namespace Dialogs
} // namespace Orvex::GUI
