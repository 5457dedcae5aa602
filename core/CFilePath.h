#pragma once

#include "core/CCharString.h"

namespace Orvex {
namespace Core {

/// A '/'-separated file-system path, with the operations that build and take apart the
/// framework's data, preference, preset and skin paths. Paths are not validated.
/// The text getters return new arrays that the caller frees with delete[].
class CFilePath
{
public:
    /// Null gives the empty path.
    CFilePath(const char* text = nullptr);

    // Text and ownership

    /// The path, "" when empty; never null.
    const char* GetString() const { return m_text.GetString(); }
    /// Hands the buffer to the caller (null when there is none) and leaves the path empty.
    char* Detach() { return m_text.Detach(); }
    /// Takes ownership of the array-new buffer, freeing the current text.
    void Attach(char* buffer) { m_text.Attach(buffer); }

    // Building

    /// Adds '/' unless the path is empty or ends with one, then name (null or "" adds only the '/').
    void AppendComponent(const char* name);
    /// Inserts text before the last '.' of the whole path (which may lie in a folder name);
    /// nothing without a '.'.
    void InsertBeforeExtension(const char* text);
    /// Backslashes become '/' and runs of '/' become one; a leading or trailing '/' and any
    /// "." or ".." components stay.
    void Normalize();
    /// Normalizes, then, when the path starts with base followed by a separator (ignoring
    /// ASCII case and separator runs), keeps only the rest and returns true.
    bool MakeRelativeTo(const char* base);
    /// The same with the base compared letter for letter, as the file system does: a path
    /// under "A data" is not relative to "a Data".
    bool MakeRelativeToCaseSensitive(const char* base);
    /// A relative or empty path becomes the normalized base followed by it (true); a path
    /// that starts with '/' stays (false).
    bool MakeAbsolute(const char* base);

    // Taking apart (new arrays)

    /// The text after the last '/' (all of it without '/'; "" when it ends with '/').
    char* GetFileName() const;
    /// The text up to and including the last '/' ("" without '/').
    char* GetDirectory() const;
    /// The text from the last '.' of the whole path on, dot included ("" without '.').
    char* GetExtension() const;
    /// The file name without the part from its last '.' on.
    char* GetBaseName() const;

    // File system

    /// Creates one folder, mode 0700; true when it was created or already exists. Parent
    /// folders are not created.
    static bool CreateDirectory(const char* path);
    /// True when a file or folder exists at path.
    static bool Exists(const char* path);

private:
    bool MakeRelative(const char* base, bool caseSensitive);

    CCharString m_text;
};

} // namespace Core
} // namespace Orvex
