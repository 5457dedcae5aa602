#pragma once

#include "core/CCharString.h"
#include "core/IConstVector.h"
#include "core/TDynamicCollection.h"

namespace Orvex::Audio::DSP {

/// A copy of a list of stereo descriptions (T: CParamInfo, CStringInfo, CCurveInfo or
/// CSurfaceInfo; I its read interface) in mid/side naming: in every name the first "(L)" is
/// replaced by the mid suffix or, without one, the first "(R)" by the side suffix. Every
/// other field is copied as it is. Built once, at construction.
template <class T, class I, class TIVector = Containers::IVector<I>>
class TStereoToMidSideInfo : public CoreUtilities::TDynamicCollection<T, I, TIVector>
{
public:
    TStereoToMidSideInfo(const Containers::IConstVector<I>& source, const char* midSuffix, const char* sideSuffix)
        : m_MidSuffix(midSuffix), m_SideSuffix(sideSuffix)
    {
        const int n = source.GetCount();
        this->m_Elements.Resize(n, true);
        T* elements = this->m_Elements.GetData();
        for (int i = 0; i < n; ++i)
        {
            elements[i].CopyFrom(source.GetAt(i));
            if (!source.GetAt(i).GetName())
                continue;
            Core::CCharString name(source.GetAt(i).GetName());
            if (!ReplaceFirst(name, "(L)", m_MidSuffix))
                ReplaceFirst(name, "(R)", m_SideSuffix);
            elements[i].SetName(name.GetString());
        }
    }

    const char* GetMidSuffix() const { return m_MidSuffix.GetString(); }
    const char* GetSideSuffix() const { return m_SideSuffix.GetString(); }

private:
    static bool ReplaceFirst(Core::CCharString& text, const char* pattern, const Core::CCharString& replacement)
    {
        const int at = text.FindString(pattern);
        if (at < 0)
            return false;
        Core::CCharString result;
        result.AssignLeft(text, at);
        result.Append(replacement);
        result.Append(text.GetStringFrom(at + 3));
        text = result;
        return true;
    }

    Core::CCharString m_MidSuffix;
    Core::CCharString m_SideSuffix;
};

} // namespace Orvex::Audio::DSP
