/*
 * Treats a path as plain text, searching for '/' and '.' and copying ranges; only CreateDirectory
 * and Exists ask the file system. MakeRelative and MakeAbsolute normalize the base first, so that
 * comparing and joining can count on single '/' separators. The getters work out two ends and
 * leave the copying to CopyRange.
 */
#include "core/CFilePath.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvex {
namespace Core {

namespace {

// Copies from start up to, not including, end and adds the terminator; an empty or reversed range
// gives "", never null.
char* CopyRange(const char* text, int start, int end)
{
    const int length = end > start ? end - start : 0;
    char* copy = new char[length + 1];
    std::memcpy(copy, text + start, static_cast<std::size_t>(length));
    copy[length] = '\0';
    return copy;
}

} // namespace

CFilePath::CFilePath(const char* text) : m_text(text) {}

void CFilePath::AppendComponent(const char* name)
{
    const int length = m_text.GetLength();
    if (length > 0 && m_text.GetString()[length - 1] != '/')
        m_text.Append("/");
    m_text.Append(name);
}

void CFilePath::InsertBeforeExtension(const char* text)
{
    const int dot = m_text.ReverseFind('.');
    if (dot >= 0)
        m_text.Insert(text, dot);
}

void CFilePath::Normalize()
{
    m_text.Replace("\\", "/");
    const char* s = m_text.GetString();
    const int lastSlash = m_text.ReverseFind('/');
    if (lastSlash < 0)
        return;

    CCharString result;
    int start = 0;
    if (s[0] == '/')
    {
        result.Append("/");
        start = 1;
    }
    // Each round copies one component with its '/'; a '/' found right at start belongs to a run
    // and is skipped. For "/a//b" the result grows from "/" to "/a/", the second '/' adds nothing,
    // and the tail gives "/a/b".
    while (start <= lastSlash)
    {
        const int slash = m_text.Find('/', start);
        if (slash > start)
            result.Append(s + start, slash - start + 1);
        start = slash + 1;
    }
    result.Append(s + lastSlash + 1);
    m_text = result;
}

bool CFilePath::MakeRelativeTo(const char* base) { return MakeRelative(base, false); }

bool CFilePath::MakeRelativeToCaseSensitive(const char* base) { return MakeRelative(base, true); }

bool CFilePath::MakeRelative(const char* base, bool caseSensitive)
{
    Normalize();

    // The added separator makes the match end at a component boundary: base "/data" becomes
    // "/data/", which "/database/x" does not start with. Normalize merges it with a separator that
    // base already ends with.
    CCharString prefixText(base);
    prefixText.Append("\\");
    if (!caseSensitive)
        prefixText.MakeLower();
    CFilePath prefix(prefixText.GetString());
    prefix.Normalize();

    // Only copies are lower-cased and the cut is made on m_text, so the rest keeps its letter
    // case: "/Data/Presets/A" less 6 characters is "Presets/A".
    CCharString compared(m_text);
    if (!caseSensitive)
        compared.MakeLower();
    const int prefixLength = prefix.m_text.GetLength();
    if (m_text.GetLength() == 0 ||
        std::strncmp(compared.GetString(), prefix.GetString(), static_cast<std::size_t>(prefixLength)) != 0)
        return false;

    CCharString rest(m_text.GetStringFrom(prefixLength));
    m_text = rest;
    return true;
}

bool CFilePath::MakeAbsolute(const char* base)
{
    if (m_text.GetLength() > 0 && m_text.GetString()[0] == '/')
        return false;
    CFilePath absolute(base);
    absolute.Normalize();
    absolute.AppendComponent(m_text.GetString());
    m_text = absolute.m_text;
    return true;
}

char* CFilePath::GetFileName() const
{
    return CopyRange(m_text.GetString(), m_text.ReverseFind('/') + 1, m_text.GetLength());
}

char* CFilePath::GetDirectory() const { return CopyRange(m_text.GetString(), 0, m_text.ReverseFind('/') + 1); }

char* CFilePath::GetExtension() const
{
    const int dot = m_text.ReverseFind('.');
    if (dot < 0)
        return CopyRange("", 0, 0);
    return CopyRange(m_text.GetString(), dot, m_text.GetLength());
}

char* CFilePath::GetBaseName() const
{
    // Only the file name is searched for a dot: "/a.b/c" gives "c", while GetExtension gives
    // ".b/c".
    const int start = m_text.ReverseFind('/') + 1;
    const char* name = m_text.GetString() + start;
    const char* dot = std::strrchr(name, '.');
    const int end = dot != nullptr ? static_cast<int>(dot - m_text.GetString()) : m_text.GetLength();
    return CopyRange(m_text.GetString(), start, end);
}

bool CFilePath::CreateDirectory(const char* path)
{
    if (path == nullptr)
        return false;
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

bool CFilePath::Exists(const char* path) { return path != nullptr && access(path, F_OK) == 0; }

} // namespace Core
} // namespace Orvex
