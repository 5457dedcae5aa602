#pragma once

#include <atomic>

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
/// published, and NotifyPublished, on a thread that may wait, notifies the readers. Nor does
/// it allocate: a function that the held copy cannot take in place (another class, say) and a
/// text longer than the held buffer are left to NotifyPublished, which copies them while the
/// audio thread leaves the filter's outputs alone (IsCopyWanted; a filter changes its outputs
/// only in RefreshOutputs).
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
    /// (true). Notifies nothing and never allocates. A dirty curve or surface that its held
    /// copy cannot take in place, and a changed text longer than the held buffer, are flagged
    /// for NotifyPublished; until that has copied them the publication does nothing (false).
    /// Outputs beyond the factory counts are ignored.
    bool PublishFilterOutputs(DSP::IFilter& filter);
    /// [audio-thread] True while a flagged output waits for NotifyPublished: the filter's
    /// outputs must not be refreshed until then.
    bool IsCopyWanted() const;
    /// [any-thread but the audio thread] Under the outputs lock (waiting for it): copies the
    /// flagged curves, surfaces and texts of `filter` (the filter the factories were built from) into
    /// their factories, then announces what was published since the last call: the held
    /// values' own providers of every such output, then their thread-safe value-changed
    /// providers, each output once however many blocks published it. True when anything was
    /// announced.
    bool NotifyPublished(DSP::IFilter& filter);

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
    // One per curve, then one per surface, then one per text: set by the audio thread for an
    // output it could not take in place, cleared by the copy; both sides touch them (and
    // m_StringChanged) only on their side of m_bCopyWanted.
    Core::TNCDynamicVector<bool, Core::CStepGrowthStrategy> m_CopyWanted;
    std::atomic<bool> m_bCopyWanted;

    /// Copies the flagged outputs; the caller holds the outputs lock.
    void CopyWanted(DSP::IFilter& filter);
};

} // namespace Orvex::Audio::Plugin
