/*
 * Remembers which names were asked for, so that the code building a model can tell which objects
 * and derived objects to make. AddRequestedName files a name as plain or as a pattern, and the
 * mask methods combine the lookups of an id and its suffixed names into one set of bits. Requests
 * only accumulate; none can be withdrawn.
 */
#include "SkinEngine/CSkinModelExposure.h"

#include "core/CharStringFunctions.h"

namespace Orvex::SkinEngine {

using Core::CCharString;

void CSkinModelExposure::AddRequestedName(char const* name)
{
    CCharString text(name);
    if (Core::HasWildcard(text.GetString()))
        patterns.insert(text);
    else
        names.insert(text);
}

bool CSkinModelExposure::IsRequested(char const* name) const
{
    CCharString text(name);
    if (names.count(text) != 0)
        return true;
    // Patterns have to be tried one by one, so the hash lookup above settles plain names first.
    for (CCharString const& pattern : patterns)
    {
        if (Core::WildcardMatch(text.GetString(), pattern.GetString(), true, '\0'))
            return true;
    }
    return false;
}

bool CSkinModelExposure::IsSuffixRequested(char const* id, char const* suffix) const
{
    CCharString name(id);
    name.Append(suffix);
    return IsRequested(name.GetString());
}

int CSkinModelExposure::GetParamRequestMask(char const* id) const
{
    // The bits are independent: when only "gain.max" is requested, "gain" gives kMax without
    // kObject.
    int mask = IsRequested(id) ? kObject : 0;
    if (IsSuffixRequested(id, ".info"))
        mask |= kDescriptions;
    if (IsSuffixRequested(id, ".default"))
        mask |= kDefault;
    if (IsSuffixRequested(id, ".min"))
        mask |= kMin;
    if (IsSuffixRequested(id, ".max"))
        mask |= kMax;
    return mask;
}

int CSkinModelExposure::GetStringRequestMask(char const* id) const { return IsRequested(id) ? kObject : 0; }

int CSkinModelExposure::GetCurveRequestMask(char const* id) const
{
    int mask = IsRequested(id) ? kObject : 0;
    // One bit covers the descriptions of both axes, so a request for either sets it.
    if (IsSuffixRequested(id, ".x_info") || IsSuffixRequested(id, ".y_info"))
        mask |= kDescriptions;
    return mask;
}

int CSkinModelExposure::GetSurfaceRequestMask(char const* id) const
{
    int mask = IsRequested(id) ? kObject : 0;
    if (IsSuffixRequested(id, ".x_info") || IsSuffixRequested(id, ".y_info") || IsSuffixRequested(id, ".z_info"))
        mask |= kDescriptions;
    return mask;
}

} // namespace Orvex::SkinEngine
