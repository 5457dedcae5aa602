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

/// The thread-safe copies of a filter's curves, texts and surfaces, their publication from the
/// real-time thread and its announcement on another thread.
///
/// Readers on other threads take copies through the factories under the outputs lock (the
/// internals' lock, borrowed). The real-time thread never waits for that lock: when a reader
/// holds it, the publication of that block is skipped and the dirty curves and surfaces stay
/// dirty, so the next publication copies them. Nor does it run listeners: it counts what it
/// published, and NotifyPublished, on a thread that may wait, notifies the readers.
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
    /// the factories and counts each as published, all under the outputs lock, which is only
    /// tried: false, with nothing copied, when another thread holds it. A filter without texts
    /// whose curves and surfaces are all clean publishes nothing and does not touch the lock
    /// (true). Notifies nothing. Allocates only a clone per dirty curve or surface that cannot
    /// take the new value in place and a buffer for a text longer than any held before;
    /// nothing when no output changed. Outputs beyond the factory counts are ignored.
    bool PublishFilterOutputs(DSP::IFilter& filter);
    /// [any-thread but the audio thread] Announces what was published since the last call:
    /// under the outputs lock (waiting for it), the held values' own providers of every such
    /// output, then their thread-safe value-changed providers, each output once however many
    /// blocks published it. True when anything was announced.
    bool NotifyPublished();

    CCurveFactories& GetCurves() { return m_Curves; }
    CStringFactories& GetStrings() { return m_Strings; }
    CSurfaceFactories& GetSurfaces() { return m_Surfaces; }

private:
    System::CCriticalSection& m_Lock;
    CCurveFactories m_Curves;
    CStringFactories m_Strings;
    CSurfaceFactories m_Surfaces;
    // One per output text, all set at construction: the first publication counts every text
    // as published, changed or not.
    Core::TNCDynamicVector<bool, Core::CStepGrowthStrategy> m_StringChanged;
    // One per factory (curves, texts, surfaces), used by NotifyPublished only.
    Core::TNCDynamicVector<bool, Core::CStepGrowthStrategy> m_Announce;
};

} // namespace Orvex::Audio::Plugin
