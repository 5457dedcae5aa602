/*
 * Reduces skin paths to one spelling and, where realpath succeeds, to the resolved path. The text
 * is split at '/' into a stack of components that ".." pops, then joined again.
 */
#include "SkinEngine/SkinPaths.h"

#include "core/CFilePath.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace Orvex {
namespace SkinEngine {

Core::CCharString NormalizeSkinPath(const char* path)
{
    Core::CFilePath filePath(path);
    filePath.Normalize();
    const Core::CCharString text(filePath.GetString());
    const bool absolute = text.GetLength() > 0 && text.GetString()[0] == '/';
    const bool folder = text.GetLength() > 0 && text.GetString()[text.GetLength() - 1] == '/';

    std::vector<Core::CCharString> components;
    Core::CCharString component;
    int start = absolute ? 1 : 0;
    while (start <= text.GetLength())
    {
        int end = text.Find('/', start);
        if (end < 0)
            end = text.GetLength();
        component.AssignSubString(text, start, end - 1);
        // The test end > start skips empty components, such as the one after a trailing '/'.
        if (end > start && component != ".")
        {
            // The components a, .., .., b pop a and keep the second "..", giving "../b"; in an
            // absolute path that ".." is dropped, giving "/b".
            if (component == ".." && !components.empty() && components.back() != "..")
                components.pop_back();
            else if (component != ".." || !absolute)
                components.push_back(component);
        }
        start = end + 1;
    }

    Core::CCharString result(absolute ? "/" : "");
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        if (i > 0)
            result.Append("/");
        result.Append(components[i]);
    }
    // Without components an absolute path is already "/", so no second slash is added.
    if (folder && !components.empty())
        result.Append("/");
    return result;
}

Core::CCharString GetSkinFileIdentity(const char* path)
{
    const Core::CCharString normalized = NormalizeSkinPath(path);
    char resolved[PATH_MAX];
    if (realpath(normalized.GetString(), resolved) != nullptr)
        return Core::CCharString(resolved);
    return normalized;
}

} // namespace SkinEngine
} // namespace Orvex
