/*
 * Supplies the default behaviour on which concrete filters build, chiefly the handling of silent
 * input. A silent block goes through the same audio hook as a normal one until the silence count
 * reaches the tail length; from then on blocks are skipped and the outputs cleared. The count is
 * shared with Process and SetSampleRate, which both set it back to zero. Output queries fall back
 * to empty objects shared by all filters, created during construction so that processing never has
 * to build them.
 */
#include "audio/dsp/CBaseCoreDSPFilter.h"

#include "audio/dsp/AudioStreamFunctions.h"
#include "audio/dsp/CDirty.h"
#include "audio/dsp/CEmptyStreams.h"
#include "audio/dsp/CLegacyPresets.h"
#include "audio/dsp/CParamsValues.h"
#include "core/CCharString.h"
#include "core/TCollection.h"
#include "core/TPointersValueVector.h"
#include "core/TValueVector.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex::Audio::DSP {

namespace {

typedef CoreUtilities::TCollection<Core::CDirty, Core::IDirty> CDirtyFlags;

// The shared empty outputs: built once, never changed, destroyed when the module unloads.
CParamsValues& EmptyParamsValues()
{
    static CParamsValues values(0, nullptr);
    return values;
}

Containers::TValueVector<const char*, Core::CCharString>& EmptyStrings()
{
    static Containers::TValueVector<const char*, Core::CCharString> strings;
    return strings;
}

Containers::TPointersValueVector<Math::IFunction>& EmptyCurves()
{
    static Containers::TPointersValueVector<Math::IFunction> curves;
    return curves;
}

Containers::TPointersValueVector<Math::IBinaryFunction>& EmptySurfaces()
{
    static Containers::TPointersValueVector<Math::IBinaryFunction> surfaces;
    return surfaces;
}

CDirtyFlags& EmptyCurvesDirty()
{
    static CDirtyFlags flags(0);
    return flags;
}

CDirtyFlags& EmptySurfacesDirty()
{
    static CDirtyFlags flags(0);
    return flags;
}

const CLegacyPresets& EmptyPresets()
{
    static const CLegacyPresets presets(0, nullptr);
    return presets;
}

// Builds every shared empty output, so that the first query on the audio thread finds them.
void TouchSharedOutputs()
{
    EmptyParamsValues();
    EmptyStrings();
    EmptyCurves();
    EmptySurfaces();
    EmptyCurvesDirty();
    EmptySurfacesDirty();
    EmptyPresets();
}

const int64_t kMaxSilentSamples = INT64_MAX;

} // namespace

CBaseCoreDSPFilter::CBaseCoreDSPFilter() : m_dSampleRate(0.0), m_nTailLength(0), m_nLatency(0), m_nSilentSamples(0)
{
    TouchSharedOutputs();
}

// Needs no TouchSharedOutputs call: any chain of copies starts at a default-constructed filter,
// which has already built the shared objects.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& source)
    : IFilter(), m_dSampleRate(source.m_dSampleRate), m_nTailLength(source.m_nTailLength),
      m_nLatency(source.m_nLatency), m_InputParamsInfo(source.m_InputParamsInfo),
      m_OutputParamsInfo(source.m_OutputParamsInfo), m_OutputStringsInfo(source.m_OutputStringsInfo),
      m_OutputCurvesInfo(source.m_OutputCurvesInfo), m_OutputSurfacesInfo(source.m_OutputSurfacesInfo),
      m_nSilentSamples(source.m_nSilentSamples)
{
}

CBaseCoreDSPFilter::~CBaseCoreDSPFilter() = default;

void CBaseCoreDSPFilter::SetSampleRate(double rate, bool* resetToDefaults)
{
    m_dSampleRate = rate;
    // Runs before the flag is read, so a derived filter can request the defaults itself by setting
    // it.
    OnSampleRateChanged(resetToDefaults);
    if (resetToDefaults && *resetToDefaults)
        SetParamsValues(CParamsValues::DefaultsOf(m_InputParamsInfo));
    // Lets the tail run in full again at the new rate. State is reset after the defaults are
    // applied, and the outputs are refreshed last so that they reflect both.
    m_nSilentSamples = 0;
    ResetState();
    RefreshOutputs();
}

void CBaseCoreDSPFilter::ReleaseBuffers() {}

const IFilter::IParamInfos& CBaseCoreDSPFilter::GetInputParamsInfo() const { return m_InputParamsInfo; }

IFilter::IParamInfos& CBaseCoreDSPFilter::GetInputParamsInfo() { return m_InputParamsInfo; }

// A derived filter with parameters must override this, or the defaults from SetSampleRate and the
// variations of skipped blocks have no effect.
void CBaseCoreDSPFilter::SetParamsValues(const Containers::IConstValueVector<float>&) {}

int CBaseCoreDSPFilter::GetTailLength() const { return m_nTailLength; }

int CBaseCoreDSPFilter::GetLatency() const { return m_nLatency; }

bool CBaseCoreDSPFilter::ProcessSilence(const CProcessBlock& block)
{
    if (!block.outputs)
        return false;
    // The tail is rounded up to whole blocks: with a tail of 1000 and blocks of 512, the count
    // goes 0, 512, 1024, so two blocks are processed and the third is skipped. A tail of 0 skips
    // at once. The virtual getter is used, so an overridden tail length counts here.
    if (m_nSilentSamples < static_cast<int64_t>(GetTailLength()))
    {
        // Counted before the hook runs, so GetSilentSamples called from inside it already includes
        // this block.
        m_nSilentSamples += static_cast<int64_t>(block.sampleCount);
        const CEmptyStreams silence(GetProcessInfo().GetInputsInfo().GetCount(), block.sampleCount);
        ProcessAudio(silence, *block.outputs, block.sampleCount, block.variations);
        // AfterProcess gets a copy whose inputs are the silence the hook actually read. That
        // object lives on the stack, so the pointer must not be kept after the call.
        CProcessBlock processed = block;
        processed.inputs = &silence;
        AfterProcess(processed);
        return true;
    }
    // No audio hook runs on this path, so parameter changes are handed over here; otherwise the
    // next audible block could start from old values.
    if (block.variations && block.variations->GetCount() > 0)
        SetParamsValues(block.variations->GetAt(0));
    OnSkip(block.sampleCount);
    ClearStreams(*block.outputs);
    // Stops counting near the limit instead of overflowing. The subtraction cannot overflow
    // because the sample count is positive, and a count that stands still remains at or above the
    // tail length, so skipping continues.
    if (block.sampleCount > 0 && m_nSilentSamples < kMaxSilentSamples - block.sampleCount)
        m_nSilentSamples += block.sampleCount;
    return false;
}

IOutputDataSync* CBaseCoreDSPFilter::GetOutputDataSync() { return nullptr; }

void CBaseCoreDSPFilter::RefreshOutputs()
{
    PrepareOutputs();
    UpdateOutputs();
}

const IFilter::IParamInfos& CBaseCoreDSPFilter::GetOutputParamsInfo() const { return m_OutputParamsInfo; }

IFilter::IParamInfos& CBaseCoreDSPFilter::GetOutputParamsInfo() { return m_OutputParamsInfo; }

// The object returned is writable but common to all filters without their own answer, so a filter
// that has output values must override this rather than fill it.
Containers::IValueVector<float>& CBaseCoreDSPFilter::GetOutputParamsValues() { return EmptyParamsValues(); }

const IFilter::IStringInfos& CBaseCoreDSPFilter::GetOutputStringsInfo() const { return m_OutputStringsInfo; }

IFilter::IStringInfos& CBaseCoreDSPFilter::GetOutputStringsInfo() { return m_OutputStringsInfo; }

Containers::IValueVector<const char*>& CBaseCoreDSPFilter::GetOutputStringsValues() { return EmptyStrings(); }

const IFilter::ICurveInfos& CBaseCoreDSPFilter::GetOutputCurvesInfo() const { return m_OutputCurvesInfo; }

IFilter::ICurveInfos& CBaseCoreDSPFilter::GetOutputCurvesInfo() { return m_OutputCurvesInfo; }

IFilter::ICurves& CBaseCoreDSPFilter::GetOutputCurves() { return EmptyCurves(); }

IFilter::IDirtyFlags& CBaseCoreDSPFilter::GetOutputCurvesDirty() { return EmptyCurvesDirty(); }

const IFilter::ISurfaceInfos& CBaseCoreDSPFilter::GetOutputSurfacesInfo() const { return m_OutputSurfacesInfo; }

IFilter::ISurfaceInfos& CBaseCoreDSPFilter::GetOutputSurfacesInfo() { return m_OutputSurfacesInfo; }

IFilter::ISurfaces& CBaseCoreDSPFilter::GetOutputSurfaces() { return EmptySurfaces(); }

IFilter::IDirtyFlags& CBaseCoreDSPFilter::GetOutputSurfacesDirty() { return EmptySurfacesDirty(); }

const ILegacyPresets& CBaseCoreDSPFilter::GetPresets() const { return EmptyPresets(); }

int64_t CBaseCoreDSPFilter::GetSilentSamples() const { return m_nSilentSamples; }

void CBaseCoreDSPFilter::OnSkip(int) {}

void CBaseCoreDSPFilter::PrepareOutputs() {}

void CBaseCoreDSPFilter::UpdateOutputs() {}

void CBaseCoreDSPFilter::OnSampleRateChanged(bool*) {}

void CBaseCoreDSPFilter::ResetState() {}

// Leaves the outputs as they were passed in, neither copying nor clearing them; a derived filter
// has to write them itself.
void CBaseCoreDSPFilter::ProcessAudio(const Containers::IConstVector<IAudioStream>&, Containers::IVector<IAudioStream>&,
                                      int, const IParamsVariations*)
{
}

} // namespace Orvex::Audio::DSP
