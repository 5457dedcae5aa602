#pragma once

#include "audio/plugin/TMTCaptureObjectFactory.h"
#include "core/CStepGrowthStrategy.h"
#include "core/IConstValueVector.h"
#include "core/IConstVector.h"
#include "core/TDynamicCollection.h"
#include "core/TNCDynamicVector.h"

namespace Orvex::Audio::Plugin {

/// One TMTCaptureObjectFactory per filter output of one kind, in the filter's order, held by
/// value and presented as a vector of TIConstCaptureObjectFactory. Sized once at
/// construction; the factories never move, so the render side reaches factory i by index
/// without allocating.
template <class T, class Info>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<
          TMTCaptureObjectFactory<T, Info>, TIConstCaptureObjectFactory<T, Info>,
          Containers::IVector<TIConstCaptureObjectFactory<T, Info>>,
          Core::TNCDynamicVector<TMTCaptureObjectFactory<T, Info>, Core::CStepGrowthStrategy>>
{
public:
    typedef TMTCaptureObjectFactory<T, Info> CFactory;

    /// [main-thread] One factory per description: factory i gets description i and a copy of
    /// value i (while no lock is attached and no listener exists), then the lock. A value
    /// vector shorter than the descriptions leaves the remaining factories without a value.
    TConstMTCaptureObjectFactories(const Containers::IConstVector<Info>& infos,
                                   const Containers::IConstValueVector<T>& values, Core::ILock* lock)
    {
        const int count = infos.GetCount() > 0 ? infos.GetCount() : 0;
        this->m_Elements.Resize(count, true);
        for (int i = 0; i < count; ++i)
        {
            CFactory& factory = GetFactory(i);
            factory.SetInfo(&infos.GetAt(i));
            if (i < values.GetCount())
                factory.SetValue(values.GetValueAt(i));
            factory.SetLock(lock);
        }
    }

    /// The factory itself; `index` must be below the count.
    CFactory& GetFactory(int index) { return this->m_Elements.GetData()[index]; }
    const CFactory& GetFactory(int index) const { return this->m_Elements.GetData()[index]; }
};

} // namespace Orvex::Audio::Plugin
