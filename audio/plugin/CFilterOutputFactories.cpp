/*
 * Moves a filter's output curves, surfaces and texts from the audio thread to readers in two
 * stages. PublishFilterOutputs copies what fits into the factories' held values and flags the
 * rest; NotifyPublished, on another thread, finishes the flagged copies and then runs the
 * listeners. The lock guards the held copies, while the atomic m_bCopyWanted hands the filter's
 * outputs and the flag arrays from one side to the other and back. The audio side must therefore
 * check IsCopyWanted before it refreshes the filter.
 */
#include "audio/plugin/CFilterOutputFactories.h"

#include "audio/dsp/IFilter.h"
#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex::Audio::Plugin {

namespace {

int Smaller(int a, int b) { return a < b ? a : b; }

} // namespace

// The flag arrays are sized from the factories' counts, so the factories must stay declared before
// them in the class.
CFilterOutputFactories::CFilterOutputFactories(DSP::IFilter& filter, System::CCriticalSection& lock)
    : m_Lock(lock), m_Curves(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &lock),
      m_Strings(filter.GetOutputStringsInfo(), filter.GetOutputStringsValues(), &lock),
      m_Surfaces(filter.GetOutputSurfacesInfo(), filter.GetOutputSurfaces(), &lock),
      m_StringChanged(m_Strings.GetCount()),
      m_Announce(m_Curves.GetCount() + m_Strings.GetCount() + m_Surfaces.GetCount()),
      m_CopyWanted(m_Curves.GetCount() + m_Surfaces.GetCount() + m_Strings.GetCount()), m_bCopyWanted(false)
{
    for (int i = 0; i < m_StringChanged.GetCount(); ++i)
        m_StringChanged.GetData()[i] = true;
    for (int i = 0; i < m_CopyWanted.GetCount(); ++i)
        m_CopyWanted.GetData()[i] = false;
}

CFilterOutputFactories::~CFilterOutputFactories() = default;

bool CFilterOutputFactories::PublishFilterOutputs(DSP::IFilter& filter)
{
    DSP::IFilter::ICurves& curves = filter.GetOutputCurves();
    DSP::IFilter::IDirtyFlags& curvesDirty = filter.GetOutputCurvesDirty();
    DSP::IFilter::ISurfaces& surfaces = filter.GetOutputSurfaces();
    DSP::IFilter::IDirtyFlags& surfacesDirty = filter.GetOutputSurfacesDirty();
    Containers::IValueVector<const char*>& strings = filter.GetOutputStringsValues();

    // A filter whose counts moved since construction must not index past the factories.
    const int curveCount = Smaller(Smaller(filter.GetOutputCurvesInfo().GetCount(), m_Curves.GetCount()),
                                   Smaller(curves.GetCount(), curvesDirty.GetCount()));
    const int surfaceCount = Smaller(Smaller(filter.GetOutputSurfacesInfo().GetCount(), m_Surfaces.GetCount()),
                                     Smaller(surfaces.GetCount(), surfacesDirty.GetCount()));
    // Texts have no dirty flags, so three counts are compared instead of four: 3 infos, 3
    // factories and 2 values give 2 texts to look at.
    const int stringCount =
        Smaller(Smaller(filter.GetOutputStringsInfo().GetCount(), m_Strings.GetCount()), strings.GetCount());

    // Texts are compared with the published copies under the lock; curves and surfaces say
    // themselves whether they changed. With nothing to publish the lock is not even tried.
    bool due = stringCount > 0;
    // One dirty output is enough to need the lock, so both searches stop at the first hit.
    for (int i = 0; i < curveCount && !due; ++i)
        due = curvesDirty.GetAt(i).IsDirty();
    for (int i = 0; i < surfaceCount && !due; ++i)
        due = surfacesDirty.GetAt(i).IsDirty();
    if (!due)
        return true;

    // The other side still copies what could not be taken in place: the filter's outputs are
    // its until then.
    if (IsCopyWanted())
        return false;
    if (!m_Lock.TryLock())
        return false;

    // With 2 curves, 1 surface and 3 texts, the surface flags start at 2 and the text flags at 3.
    // The offsets use the factory counts, not the reduced counts above, so that CopyWanted finds
    // the same positions.
    bool* copyCurve = m_CopyWanted.GetData();
    bool* copySurface = copyCurve + m_Curves.GetCount();
    bool* copyText = copySurface + m_Surfaces.GetCount();
    bool wanted = false;
    for (int i = 0; i < curveCount; ++i)
        if (curvesDirty.GetAt(i).IsDirty())
        {
            CCurveFactories::CFactory& factory = m_Curves.GetFactory(i);
            if (!factory.PublishInPlace(curves.GetValueAt(i)))
            {
                // The output stays dirty and is not marked as published; CopyWanted does both
                // steps once the value is really copied.
                copyCurve[i] = wanted = true;
                continue;
            }
            // Cleared only after the copy succeeded, since a clean curve would not be looked at
            // again until its next change.
            curvesDirty.GetAtMutable(i).ClearDirty();
            factory.MarkPublished();
        }
    for (int i = 0; i < surfaceCount; ++i)
        if (surfacesDirty.GetAt(i).IsDirty())
        {
            CSurfaceFactories::CFactory& factory = m_Surfaces.GetFactory(i);
            if (!factory.PublishInPlace(surfaces.GetValueAt(i)))
            {
                copySurface[i] = wanted = true;
                continue;
            }
            surfacesDirty.GetAtMutable(i).ClearDirty();
            factory.MarkPublished();
        }
    bool* changed = m_StringChanged.GetData();
    for (int i = 0; i < stringCount; ++i)
    {
        CStringFactories::CFactory& factory = m_Strings.GetFactory(i);
        // Set by the factory when the new text differs from the held one, which stands in for the
        // dirty flag that texts lack.
        bool replaced = false;
        if (!factory.PublishInPlace(strings.GetValueAt(i), replaced))
        {
            // changed[i] is left as it is, because CopyWanted resets it along with the copy.
            copyText[i] = wanted = true;
            continue;
        }
        // An unchanged text passes here only until its first publication, and is then marked with
        // replaced false.
        if (replaced || changed[i])
        {
            changed[i] = false;
            factory.MarkPublished(replaced);
        }
    }

    // The request is raised after the unlock. A NotifyPublished that gets the lock in between sees
    // no request yet, and the flagged outputs wait for its next call.
    m_Lock.Unlock();
    // Release: the other side sees the flags and the filter's outputs as this thread left them.
    if (wanted)
        m_bCopyWanted.store(true, std::memory_order_release);
    // Also true when some outputs were only flagged; IsCopyWanted tells that case apart.
    return true;
}

// Acquire pairs with the release stores on both sides: reading true shows the flags the audio
// thread set, reading false shows them cleared and the copying finished.
bool CFilterOutputFactories::IsCopyWanted() const { return m_bCopyWanted.load(std::memory_order_acquire); }

// Does for the flagged outputs what the publication could not do in place, using PublishValue
// instead of PublishInPlace. It may clear the filter's dirty flags from this thread because the
// audio thread leaves the outputs alone while the request stands.
void CFilterOutputFactories::CopyWanted(DSP::IFilter& filter)
{
    DSP::IFilter::ICurves& curves = filter.GetOutputCurves();
    DSP::IFilter::IDirtyFlags& curvesDirty = filter.GetOutputCurvesDirty();
    DSP::IFilter::ISurfaces& surfaces = filter.GetOutputSurfaces();
    DSP::IFilter::IDirtyFlags& surfacesDirty = filter.GetOutputSurfacesDirty();
    bool* copyCurve = m_CopyWanted.GetData();
    bool* copySurface = copyCurve + m_Curves.GetCount();
    bool* copyText = copySurface + m_Surfaces.GetCount();
    Containers::IValueVector<const char*>& strings = filter.GetOutputStringsValues();
    // Only indices the publication checked were flagged.
    for (int i = 0; i < m_Curves.GetCount(); ++i)
        if (copyCurve[i])
        {
            m_Curves.GetFactory(i).PublishValue(curves.GetValueAt(i));
            curvesDirty.GetAtMutable(i).ClearDirty();
            m_Curves.GetFactory(i).MarkPublished();
            copyCurve[i] = false;
        }
    for (int i = 0; i < m_Surfaces.GetCount(); ++i)
        if (copySurface[i])
        {
            m_Surfaces.GetFactory(i).PublishValue(surfaces.GetValueAt(i));
            surfacesDirty.GetAtMutable(i).ClearDirty();
            m_Surfaces.GetFactory(i).MarkPublished();
            copySurface[i] = false;
        }
    for (int i = 0; i < m_Strings.GetCount(); ++i)
        if (copyText[i])
        {
            m_Strings.GetFactory(i).PublishValue(strings.GetValueAt(i));
            m_Strings.GetFactory(i).MarkPublished();
            // This counts as the text's first publication; left set, the mark would make the next
            // block announce the same text again.
            m_StringChanged.GetData()[i] = false;
            copyText[i] = false;
        }
    // Release: the audio thread refreshes the filter's outputs again only after these reads.
    m_bCopyWanted.store(false, std::memory_order_release);
}

// Runs in three steps: finish the requested copies, collect what was published, then notify. The
// lock is held to the end, listeners included, so a publication that falls due meanwhile returns
// false and is tried again on a later block.
bool CFilterOutputFactories::NotifyPublished(DSP::IFilter& filter)
{
    if (m_Announce.GetCount() == 0)
        return false;
    // The order here is curves, texts, surfaces, unlike m_CopyWanted. With 2 curves, 3 texts and 1
    // surface, the texts start at 2 and the surface at 5.
    bool* curves = m_Announce.GetData();
    bool* strings = curves + m_Curves.GetCount();
    bool* surfaces = strings + m_Strings.GetCount();
    bool any = false;
    Core::CAutoLock hold(m_Lock);
    // Done before the collecting loops so that the outputs copied here are announced by this same
    // call.
    if (IsCopyWanted())
        CopyWanted(filter);
    // The held values' own providers first, then the thread-safe ones, in the order curves,
    // surfaces, texts.
    bool replaced = false;
    // The assignment inside the condition runs for each curve and records whether the later loop
    // must notify it; replaced decides only about the inner provider. A curve published in three
    // blocks is still announced once.
    for (int i = 0; i < m_Curves.GetCount(); ++i)
        if ((curves[i] = m_Curves.GetFactory(i).TakePublished(replaced)) && replaced)
            m_Curves.GetFactory(i).NotifyInner();
    for (int i = 0; i < m_Surfaces.GetCount(); ++i)
        if ((surfaces[i] = m_Surfaces.GetFactory(i).TakePublished(replaced)) && replaced)
            m_Surfaces.GetFactory(i).NotifyInner();
    for (int i = 0; i < m_Strings.GetCount(); ++i)
        if ((strings[i] = m_Strings.GetFactory(i).TakePublished(replaced)) && replaced)
            m_Strings.GetFactory(i).NotifyInner();
    for (int i = 0; i < m_Curves.GetCount(); ++i)
        if (curves[i])
        {
            m_Curves.GetFactory(i).NotifyValueChanged();
            any = true;
        }
    for (int i = 0; i < m_Surfaces.GetCount(); ++i)
        if (surfaces[i])
        {
            m_Surfaces.GetFactory(i).NotifyValueChanged();
            any = true;
        }
    for (int i = 0; i < m_Strings.GetCount(); ++i)
        if (strings[i])
        {
            m_Strings.GetFactory(i).NotifyValueChanged();
            any = true;
        }
    return any;
}

} // namespace Orvex::Audio::Plugin
