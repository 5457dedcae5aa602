#pragma once

#include "audio/plugin/TConstMTCaptureObjectFactories.h"
#include "core/TNCDynamicVector.h"

namespace Orvex::Math {
class IFunction;
class IBinaryFunction;
} // namespace Orvex::Math

namespace Orvex::DataModel::Objects {
class IConstCurveInfo;
class IConstStringInfo;
class IConstSurfaceInfo;
} // namespace Orvex::DataModel::Objects

namespace Orvex::System {
class CCriticalSection;
}

namespace Orvex::Audio::DSP {
class IFilter;
}

namespace Orvex::Audio::Plugin {

/// The thread-safe copies of a filter's curves, texts and surfaces, and their publication
/// from the real-time thread.
///
/// Readers on other threads take copies through the factories under the outputs lock (the
/// internals' lock, borrowed). The real-time thread never waits for that lock: when a reader
/// holds it, the publication of that block is skipped and the dirty curves and surfaces stay
/// dirty, so the next publication copies them.
class CFilterOutputFactories
{
public:
    typedef TConstMTCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo> CCurveFactories;
    typedef TConstMTCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo> CStringFactories;
    typedef TConstMTCaptureObjectFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>
        CSurfaceFactories;

    /// [main-thread] One factory per output of the filter, built in the order curves,
    /// strings, surfaces from the filter's current outputs, all attached to `lock`.
    CFilterOutputFactories(DSP::IFilter& filter, System::CCriticalSection& lock);
    CFilterOutputFactories(const CFilterOutputFactories&) = delete;
    CFilterOutputFactories& operator=(const CFilterOutputFactories&) = delete;
    ~CFilterOutputFactories();

    /// [audio-thread] Copies the filter's dirty curves and surfaces and its changed texts into
    /// the factories and notifies their readers, all under the outputs lock, which is only
    /// tried: false, with nothing copied or notified, when another thread holds it. A filter
    /// without texts whose curves and surfaces are all clean publishes nothing and does not
    /// touch the lock (true). Allocates
    /// only a clone per dirty curve or surface and a buffer for a text longer than any held
    /// before; nothing when no output changed. Outputs beyond the factory counts are ignored.
    bool PublishFilterOutputs(DSP::IFilter& filter);

    CCurveFactories& GetCurves() { return m_Curves; }
    CStringFactories& GetStrings() { return m_Strings; }
    CSurfaceFactories& GetSurfaces() { return m_Surfaces; }

private:
    System::CCriticalSection& m_Lock;
    CCurveFactories m_Curves;
    CStringFactories m_Strings;
    CSurfaceFactories m_Surfaces;
    // One per output text: set when the last publication replaced it, until it is notified.
    Core::TNCDynamicVector<bool, Core::CStepGrowthStrategy> m_StringChanged;
};

} // namespace Orvex::Audio::Plugin
