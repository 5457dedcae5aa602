#pragma once

#include "core/CCharString.h"
#include "core/IConstVector.h"
#include "core/TDynamicCollection.h"

namespace Orvex::Audio::DSP {

/// The two-channel version of a list of descriptions (T: CParamInfo, CStringInfo, CCurveInfo
/// or CSurfaceInfo; I its read interface): the elements first to last of the source appear
/// twice, once named with " (L)" and once with " (R)" appended; the others once, unchanged.
///
/// Built once, at construction, from the source as it is then; later changes of the source
/// are not followed. After -1 is resolved, 0 <= first <= last + 1 <= source count must hold.
template <class T, class I, class TIVector = Containers::IVector<I>>
class TMonoToStereoInfo : public CoreUtilities::TDynamicCollection<T, I, TIVector>
{
public:
    /// `last` -1 stands for the source's last element. The range 0 to -1 over A, B gives
    /// A (L), B (L), A (R), B (R).
    TMonoToStereoInfo(const Containers::IConstVector<I>& source, int first, int last) : m_nFirst(first), m_nLast(last)
    {
        const int n = source.GetCount();
        const int resolvedLast = last == -1 ? n - 1 : last;
        const int k = resolvedLast - first + 1;
        this->m_Elements.Resize(n + k, true);
        T* elements = this->m_Elements.GetData();
        int position = 0;
        for (int i = 0; i < first; ++i)
            elements[position++].CopyFrom(source.GetAt(i));
        for (int i = first; i <= resolvedLast; ++i)
            CopySuffixed(source.GetAt(i), " (L)", elements[position++]);
        for (int i = first; i <= resolvedLast; ++i)
            CopySuffixed(source.GetAt(i), " (R)", elements[position++]);
        for (int i = resolvedLast + 1; i < n; ++i)
            elements[position++].CopyFrom(source.GetAt(i));
    }

    int GetFirst() const { return m_nFirst; }
    /// As given: -1 for the last element of the source.
    int GetLast() const { return m_nLast; }

private:
    // The temporary takes what T builds from a read interface: every field for parameters,
    // curves and surfaces; only name and comment for strings, whose default text stays empty.
    static void CopySuffixed(const I& source, const char* suffix, T& target)
    {
        T temporary(source);
        Core::CCharString name(source.GetName());
        name.Append(suffix);
        temporary.SetName(name.GetString());
        target.CopyFrom(temporary);
    }

    int m_nFirst;
    int m_nLast;
};

} // namespace Orvex::Audio::DSP
