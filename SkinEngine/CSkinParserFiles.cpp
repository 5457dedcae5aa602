// CSkinParser: the parse of a file and its includes, and the file services of the element
// handlers.

#include "SkinEngine/CSkinParser.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/CSkinXMLHandler.h"
#include "SkinEngine/CThreadCLocale.h"
#include "SkinEngine/CXMLLibraryUse.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "SkinEngine/SkinPaths.h"
#include "core/CFilePath.h"
#include "math/FormulaParse.h"
#include "core/NamedAttributesFunctions.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace Orvex {
namespace SkinEngine {

namespace Attribute = AttributeNames;

namespace {

// The path attribute as a string (empty when absent), resolved against the root folder.
Core::CCharString ResolvedPath(const Containers::IConstNamedAttributes& attributes, const char* name,
                               const char* rootFolder)
{
    return Core::CCharString(Containers::GetPathAttribute(attributes, name, rootFolder), true);
}

// The copy outlives the local path object it is taken from, whose own buffer goes when the calling
// method returns.
char* NewText(const char* text) { return Core::CCharString(text).Duplicate(); }

} // namespace

// Parse

bool CSkinParser::Parse(const char* path)
{
    // Null becomes empty text because the first character is read below. An empty path then fails
    // the existence test in ParseFile and is logged as a missing file.
    if (path == nullptr)
        path = "";
    CXMLLibraryUse library;
    if (!library.IsInitialized())
        LogMessage(Core::IMessageLog::kError, "Unknown internal error");
    BeginParse();
    // Only this thread reads numbers in the "C" locale; other threads keep theirs.
    CThreadCLocale cLocale;
    // The formulas of the pass share one formula parser.
    Math::CFormulaParserReuse formulas;

    // Stays false when the library could not start. EndParse still runs in that case, so variables
    // set for this parse do not leak into the next one.
    bool result = false;
    if (library.IsInitialized())
    {
        // The root folder is absolute, so that a file named "/x" in the skin stays inside it
        // also when the top file was given relative to the working folder.
        Core::CCharString absolute(path);
        // With working folder "/home/u", the path "skins/a.xml" becomes "/home/u/skins/a.xml", and
        // the root folder is the directory of that. If getcwd fails, for instance because the
        // folder does not fit the buffer, the path stays relative and so does the root.
        if (*path != '/' && *path != '\\' && *path != '\0')
        {
            char folder[4096];
            if (::getcwd(folder, sizeof folder) != nullptr)
            {
                absolute = folder;
                absolute.Append("/");
                absolute.Append(path);
            }
        }
        Core::CFilePath top(NormalizeSkinPath(absolute.GetString()).GetString());
        m_rootFolder.Attach(top.GetDirectory());
        // The path goes on as the caller wrote it, so the message for a missing file shows the
        // caller's spelling. Only the root folder comes from the absolute form.
        result = ParseFile(path);
    }
    EndParse();
    return result;
}

// Leaves m_variables alone, since SetVariable fills it before Parse is called and clearing it here
// would lose those values.
void CSkinParser::BeginParse()
{
    ResetRepeat();
    m_includeOnce.clear();
    m_rootSeen = false;
    m_defineActive = false;
    m_undefineActive = false;
    m_templateRecording = false;
    m_depth = 0;
    m_success = true;
    m_elementCount = 0;
    m_recordedCopies = 0;
    m_expandedText = 0;
    m_fileBytes = 0;
    m_capReached = false;
}

// Drops what belongs to one parse but keeps m_success and the work counters, so that
// IsParseSucceeding and GetWork still answer for the parse that just ended. The counters go back
// to zero in the next BeginParse.
void CSkinParser::EndParse()
{
    m_defines.Clear();
    m_templateRecorder.Clear();
    ResetRepeat();
    m_variables.Clear();
    m_localVariables.clear();
    m_includeOnce.clear();
    m_rootSeen = false;
    m_defineActive = false;
    m_undefineActive = false;
    m_templateRecording = false;
    m_rootFolder.Clear();
    m_depth = 0;
}

// Reads the top file and, called again from OnInclude and OnIncludeOnce while an outer file is
// still being read, each nested one. Whatever it changes for the nested file must be put back
// before it returns.
bool CSkinParser::ParseFile(const char* path)
{
    if (path == nullptr)
        path = "";
    // A copy, because m_currentFile is overwritten next. Restoring it at the end, on every branch,
    // lets later messages name the including file again.
    const Core::CCharString keptFile(m_currentFile);
    m_currentFile = NormalizeSkinPath(path);

    bool result = false;
    if (!FileExists(m_currentFile.GetString()))
    {
        Core::CCharString text(path);
        text.Append(": file does not exist");
        LogMessage(Core::IMessageLog::kError, text);
    }
    else
    {
        const Core::CCharString identity = GetSkinFileIdentity(m_currentFile.GetString());
        // If a.xml includes b.xml and b.xml includes a.xml, the list holds both identities when
        // a.xml comes up again, and it is refused before any reading. Including the same file
        // twice in a row is fine, since its identity is popped after each read.
        if (std::find(m_filesBeingRead.begin(), m_filesBeingRead.end(), identity) != m_filesBeingRead.end())
        {
            Core::CCharString text(m_currentFile);
            text.Append(": include cycle, the file is already being read");
            LogMessage(Core::IMessageLog::kError, text);
        }
        else
        {
            // Taken here too, for a parser that replays recorded content outside any Parse.
            CXMLLibraryUse library;
            if (!library.IsInitialized())
            {
                LogMessage(Core::IMessageLog::kError, "Unknown internal error");
            }
            else
            {
                CThreadCLocale cLocale;
                // Marks where this file's elements begin. If 3 elements are open now and reading
                // stops with 5 open, CloseOpenElements(3) ends the upper two and leaves the
                // including file's elements alone.
                const std::size_t stackSize = m_dispatchStack.size();
                m_filesBeingRead.push_back(identity);
                const bool read = CSkinXMLHandler::ReadFile(*this, m_currentFile.GetString());
                // A fatal error leaves elements of this file open: close them, so that the
                // modes, definitions, templates and local variables are as before the file.
                CloseOpenElements(stackSize);
                m_filesBeingRead.pop_back();
                // Evaluated after the closing, because a dispatched end can fail too. m_success
                // covers the whole parse, so an earlier failure in another file also makes this
                // result false.
                result = read && m_success;
            }
        }
    }
    m_currentFile = keptFile;
    return result;
}

bool CSkinParser::OnInclude(const Containers::IConstNamedAttributes& attributes)
{
    // An INCLUDE inside a file in a subfolder is also resolved from the root folder, not from that
    // subfolder. Without the attribute the path is empty and ParseFile reports a missing file.
    const Core::CCharString path = ResolvedPath(attributes, Attribute::kFile, m_rootFolder.GetString());
    return ParseFile(path.GetString());
}

bool CSkinParser::OnIncludeOnce(const Containers::IConstNamedAttributes& attributes)
{
    const Core::CCharString path = ResolvedPath(attributes, Attribute::kFile, m_rootFolder.GetString());
    // One file, one entry, however the skin spells its path.
    const Core::CCharString identity = GetSkinFileIdentity(path.GetString());
    // The identity is stored before the file is read, so a repeat counts as success even if the
    // first attempt failed. Files read through INCLUDE or as the top file are not entered here.
    if (!m_includeOnce.insert(identity).second)
        return true;
    return ParseFile(path.GetString());
}

// XML library messages

void CSkinParser::OnXMLMessage(int type, const char* prefix, unsigned long long line, const char* message)
{
    Core::CFilePath file(m_currentFile.GetString());
    // The full path is assigned again when there is no root or the file cannot be made relative to
    // it. With root "/skins", the file "/skins/sub/b.xml" is shown as "sub/b.xml".
    if (m_rootFolder.GetLength() == 0 || !file.MakeRelativeTo(m_rootFolder.GetString()))
        file = Core::CFilePath(m_currentFile.GetString());

    char number[32];
    std::snprintf(number, sizeof number, "%llu", line);
    Core::CCharString text(prefix);
    text.Append(number);
    text.Append(": ");
    text.Append(message);
    text.Append(" (");
    text.Append(file.GetString());
    text.Append(")");
    LogMessage(type, text);
}

unsigned long long CSkinParser::GetCurrentLineNumber() const
{
    // Zero when no file is being read, as while recorded content is replayed outside a parse.
    return m_currentReader != nullptr ? m_currentReader->GetLineNumber() : 0;
}

// File services

bool CSkinParser::FileExists(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    const Core::CCharString key(path);
    // Both outcomes are cached, so a file created after a negative answer stays missing until
    // ClearFileCache. Two spellings of one path have separate entries.
    const auto cached = m_fileCache.find(key);
    if (cached != m_fileCache.end())
        return cached->second;
    const bool exists = Core::CFilePath::Exists(path);
    m_fileCache.emplace(key, exists);
    return exists;
}

void CSkinParser::ClearFileCache() { m_fileCache.clear(); }

char* CSkinParser::GetVariantFilePath(const Containers::IConstNamedAttributes& attributes, const char* name,
                                      const char* attributeSuffix, const char* fileSuffix)
{
    if (name == nullptr)
        return nullptr;
    // For name "image", attribute suffix "_pushed" and file suffix "_p", the attribute
    // "image_pushed" wins if present. Otherwise image="b.png" gives "b_p.png".
    Core::CCharString attributeName(name);
    attributeName.Append(attributeSuffix);
    if (char* path = Containers::GetPathAttribute(attributes, attributeName.GetString(), m_rootFolder.GetString()))
        return path;
    char* path = Containers::GetPathAttribute(attributes, name, m_rootFolder.GetString());
    if (path == nullptr)
        return nullptr;
    Core::CFilePath variant;
    // The path object takes over the array, so it is released on return and the caller gets a
    // fresh copy.
    variant.Attach(path);
    if (fileSuffix != nullptr)
        variant.InsertBeforeExtension(fileSuffix);
    return NewText(variant.GetString());
}

bool CSkinParser::FindVariantFileFromPrefixes(const Containers::IConstNamedAttributes& attributes,
                                              const std::vector<const char*>& parts, char*& found)
{
    // Tries the longest attribute name first and moves the unused parts into the file name. For
    // "image", "_hover", "_mouse" with only image="b.png" set, k=2 and k=1 find no attribute, and
    // k=0 tests "b_hover_mouse.png". When false is returned, found is untouched.
    for (int k = static_cast<int>(parts.size()) - 1; k >= 0; --k)
    {
        Core::CCharString attributeName;
        for (int i = 0; i <= k; ++i)
            attributeName.Append(parts[static_cast<std::size_t>(i)]);
        char* path = Containers::GetPathAttribute(attributes, attributeName.GetString(), m_rootFolder.GetString());
        if (path == nullptr)
            continue;
        Core::CCharString inserted;
        for (std::size_t i = static_cast<std::size_t>(k) + 1; i < parts.size(); ++i)
            inserted.Append(parts[i]);
        Core::CFilePath candidate;
        candidate.Attach(path);
        if (inserted.GetLength() > 0)
            candidate.InsertBeforeExtension(inserted.GetString());
        if (FileExists(candidate.GetString()))
        {
            found = NewText(candidate.GetString());
            return true;
        }
    }
    return false;
}

char* CSkinParser::FindVariantFilePath(const Containers::IConstNamedAttributes& attributes, const CNameParts& nameParts)
{
    const int n = nameParts.GetCount();
    if (n == 0)
        return nullptr;
    Core::CCharString attributeName;
    for (int i = 0; i < n; ++i)
        attributeName.Append(nameParts.GetData()[i]);
    // An attribute carrying the complete name is taken without an existence test, so a wrong
    // explicit path reaches the caller instead of being replaced by a fallback. The candidates
    // below must exist.
    if (char* path = Containers::GetPathAttribute(attributes, attributeName.GetString(), m_rootFolder.GetString()))
        return path;
    // Drops name parts from the end until a file is found. For "image", "_pushed" and
    // image="b.png", m=2 tests "b_pushed.png" and m=1 tests "b.png" itself.
    for (int m = n; m >= 1; --m)
    {
        const std::vector<const char*> parts(nameParts.GetData(), nameParts.GetData() + m);
        char* found = nullptr;
        if (FindVariantFileFromPrefixes(attributes, parts, found))
            return found;
    }
    return nullptr;
}

char* CSkinParser::FindVariantFilePath(const Containers::IConstNamedAttributes& attributes, const CNameParts& nameParts,
                                       const CNameParts& suffixParts)
{
    const int n = nameParts.GetCount();
    const int q = suffixParts.GetCount();
    Core::CCharString attributeName;
    for (int i = 0; i < n; ++i)
        attributeName.Append(nameParts.GetData()[i]);
    for (int i = 0; i < q; ++i)
        attributeName.Append(suffixParts.GetData()[i]);
    if (n + q > 0)
        if (char* path = Containers::GetPathAttribute(attributes, attributeName.GetString(), m_rootFolder.GetString()))
            return path;
    // Name parts are dropped from the end and suffixes from the front, so the last suffix is part
    // of every candidate. "image", "_hover" with "_mouse", "_mask" gives the order
    // image_hover_mouse_mask, image_hover_mask, image_mouse_mask, image_mask. Without suffixes the
    // inner loop never runs and the result is null.
    for (int m = n; m >= 1; --m)
    {
        for (int i = 0; i < q; ++i)
        {
            std::vector<const char*> parts(nameParts.GetData(), nameParts.GetData() + m);
            parts.insert(parts.end(), suffixParts.GetData() + i, suffixParts.GetData() + q);
            char* found = nullptr;
            if (FindVariantFileFromPrefixes(attributes, parts, found))
                return found;
        }
    }
    return nullptr;
}

// Public state

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Two separate statements, so the second value is written even when the first write fails.
    const bool root = stream.WriteString("rootFilePath", m_parser.m_rootFolder.GetString());
    const bool current = stream.WriteString("currentFile", m_parser.m_currentFile.GetString());
    return root && current;
}

bool CSkinParser::CPublicState::Deserialize(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    const bool root = stream.ReadString("rootFilePath", text);
    // The string takes over the text that was read. Outside a parse this is where the root folder
    // comes from, and includes in replayed content are resolved against it.
    m_parser.m_rootFolder.Attach(root ? text : nullptr);
    // Reset so that the second read does not start with the pointer already handed to the root
    // folder.
    text = nullptr;
    const bool current = stream.ReadString("currentFile", text);
    m_parser.m_currentFile.Attach(current ? text : nullptr);
    return root && current;
}

} // namespace SkinEngine
} // namespace Orvex
