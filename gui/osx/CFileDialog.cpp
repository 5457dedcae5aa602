/*
 * Runs the native open and save panels behind one common interface. The derived constructors
 * create m_panel, which the setters and Run then use, and the derived destructors release it. The
 * Run that takes a path prepares the panel, calls the derived class's Run for the modal session,
 * and turns the choice into a string for the caller. Initial path and file types are only stored
 * until then, so they must be set before Run.
 */
#include "gui/osx/CFileDialog.h"

#include <cassert>
#include <cstring>
#include <memory>

#include "core/CFilePath.h"
#include "gui/osx/CFileOpenDialog.h"
#include "gui/osx/CFileSaveDialog.h"
#include "gui/osx/OSXSystemServices.h"
#include "platform/appkit/AppKit.h"

namespace Orvex::GUI::Dialogs {

namespace {

SEL S(char const* name) { return sel_registerName(name); }

/// An autoreleased NSString of the UTF-8 text, or nil for an empty one (the panel's default).
id StringOrNil(Core::CCharString const& text)
{
    if (text.GetLength() == 0)
        return nil;
    return objc_msgSend<id>(StringToNative(text.GetString()), S("autorelease"));
}

id NewPanel(char const* className)
{
    // The pool catches what AppKit autoreleases meanwhile; the panel itself comes from alloc with
    // a reference of its own and outlives it.
    CAutoreleasePoolScope pool;
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass(className), S("alloc")), S("init"));
}

} // namespace

// Still nil when no type was added; a release sent to nil does nothing.
CFileDialog::~CFileDialog() { objc_msgSend(m_fileTypes, S("release")); }

void CFileDialog::AddFileType(char const*, char const* extension)
{
    if (extension == nullptr)
        return;
    CAutoreleasePoolScope pool;
    // Created with the first type, since a nil list means no filter to the panels, which an empty
    // array would not say.
    if (m_fileTypes == nil)
        m_fileTypes = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSMutableArray"), S("alloc")), S("init"));
    id type = objc_msgSend<id>(StringToNative(extension), S("autorelease"));
    // addObject: throws on nil.
    if (type != nil)
        objc_msgSend(m_fileTypes, S("addObject:"), type);
}

void CFileDialog::SetTitle(char const* title)
{
    CAutoreleasePoolScope pool;
    objc_msgSend(m_panel, S("setTitle:"), objc_msgSend<id>(StringToNative(title), S("autorelease")));
}

void CFileDialog::SetInitialPath(char const* path)
{
    Core::CFilePath normalized(path);
    normalized.Normalize();
    m_initialPath = normalized.GetString();
}

// Null turns into the empty text, which makes Run append nothing. Given without the dot, which Run
// adds.
void CFileDialog::SetDefaultExtension(char const* extension) { m_defaultExtension = extension ? extension : ""; }

bool CFileDialog::Run(IObject*, char** path)
{
    assert(path != nullptr && "Run needs somewhere to put the chosen path");
    *path = nullptr;
    CAutoreleasePoolScope pool;
    // Bundles show as folders.
    objc_msgSend(m_panel, S("setTreatsFilePackagesAsDirectories:"), BOOL(YES));
    // On cancel the caller gets false and the null stored above.
    if (!Run())
        return false;
    // The characters belong to autoreleased memory, valid only until this method's pool drains.
    char const* chosen = objc_msgSend<char const*>(objc_msgSend<id>(m_panel, S("filename")), S("UTF8String"));
    Core::CFilePath result(chosen);
    // Only the file name counts: a dot in a folder ("/home/j.doe/") must not stop the
    // extension, or the open dialog's filter would hide the file later.
    std::unique_ptr<char[]> name(result.GetFileName());
    // With "txt" as default, "notes" becomes "notes.txt" while "notes.md" stays as it is.
    if (m_defaultExtension.GetLength() > 0 && std::strchr(name.get(), '.') == nullptr)
    {
        Core::CCharString text(result.GetString());
        text.Append(".");
        text.Append(m_defaultExtension);
        result = Core::CFilePath(text.GetString());
    }
    *path = result.Detach();
    // After a true result the path is therefore never null, even if empty. The caller owns the
    // array.
    if (*path == nullptr)
    {
        *path = new char[1];
        **path = 0;
    }
    return true;
}

// Both results are empty without an initial path, and StringOrNil then passes nil for the panel's
// own default. For "/docs/a.txt" the file is "a.txt" and the folder the part before it.
void CFileDialog::SplitInitialPath(Core::CCharString& folder, Core::CCharString& file) const
{
    folder = "";
    file = "";
    if (m_initialPath.GetLength() == 0)
        return;
    Core::CFilePath path(m_initialPath.GetString());
    // Both getters return arrays that the caller must delete, hence the unique_ptr.
    std::unique_ptr<char[]> directory(path.GetDirectory());
    std::unique_ptr<char[]> name(path.GetFileName());
    folder = directory.get();
    file = name.get();
}

CFileOpenDialog::CFileOpenDialog() { m_panel = NewPanel("NSOpenPanel"); }

CFileOpenDialog::~CFileOpenDialog() { objc_msgSend(m_panel, S("release")); }

bool CFileOpenDialog::Run()
{
    CAutoreleasePoolScope pool;
    Core::CCharString folder, file;
    SplitInitialPath(folder, file);
    // The open panel takes the types as an argument of the run call itself; nil lets the user pick
    // any file.
    NSInteger const result = objc_msgSend<NSInteger>(m_panel, S("runModalForDirectory:file:types:"),
                                                     StringOrNil(folder), StringOrNil(file), m_fileTypes);
    return result == NSOKButton;
}

CFileSaveDialog::CFileSaveDialog() { m_panel = NewPanel("NSSavePanel"); }

CFileSaveDialog::~CFileSaveDialog() { objc_msgSend(m_panel, S("release")); }

bool CFileSaveDialog::Run()
{
    CAutoreleasePoolScope pool;
    Core::CCharString folder, file;
    SplitInitialPath(folder, file);
    // The save panel's run call has no types argument, so they are set beforehand, on every run;
    // nil lifts the restriction.
    objc_msgSend(m_panel, S("setAllowedFileTypes:"), m_fileTypes);
    NSInteger const result =
        objc_msgSend<NSInteger>(m_panel, S("runModalForDirectory:file:"), StringOrNil(folder), StringOrNil(file));
    return result == NSOKButton;
}

} // namespace Orvex::GUI::Dialogs
