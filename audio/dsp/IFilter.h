#pragma once

#include "audio/dsp/CProcessBlock.h"
#include "audio/dsp/IDirty.h"
#include "audio/dsp/ILegacyPresets.h"
#include "audio/dsp/IOutputDataSync.h"
#include "audio/dsp/IProcessInfo.h"
#include "core/IValueVector.h"
#include "core/IVector.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstProductInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/IConstSurfaceInfo.h"

namespace Orvex::Math {
class IFunction;
class IBinaryFunction;
} // namespace Orvex::Math

namespace Orvex::Audio::DSP {

/// The one interface between the framework and a DSP object.
///
/// Calling order: construction with the descriptions filled in; SetSampleRate on the main
/// thread while the host does not process; then per block on the audio thread Process or
/// ProcessSilence, and RefreshOutputs followed by the output getters when output data is due.
/// The number of descriptions never changes after construction; output getters return
/// objects owned by the filter (or shared statics) that callers do not free.
class IFilter
{
public:
    typedef Containers::IVector<DataModel::Objects::IConstParamInfo> IParamInfos;
    typedef Containers::IVector<DataModel::Objects::IConstStringInfo> IStringInfos;
    typedef Containers::IVector<DataModel::Objects::IConstCurveInfo> ICurveInfos;
    typedef Containers::IVector<DataModel::Objects::IConstSurfaceInfo> ISurfaceInfos;
    typedef Containers::IValueVector<const Math::IFunction&> ICurves;
    typedef Containers::IValueVector<const Math::IBinaryFunction&> ISurfaces;
    typedef Containers::IVector<Core::IDirty> IDirtyFlags;

    // Setup.
    /// A new filter equal to this one; the caller owns it.
    virtual IFilter* Clone() const = 0;
    /// The filter's product record, a shared static object.
    virtual const DataModel::Objects::IConstProductInfo& GetInfo() const = 0;
    /// [main-thread] Stores the rate and prepares the filter for it; with *resetToDefaults
    /// true the defaults of every input parameter are applied. Sizing happens here.
    virtual void SetSampleRate(double rate, bool* resetToDefaults) = 0;
    /// Lets a filter free intermediate buffers.
    virtual void ReleaseBuffers() = 0;
    virtual const IParamInfos& GetInputParamsInfo() const = 0;
    /// The same collection, writable.
    virtual IParamInfos& GetInputParamsInfo() = 0;
    /// One value per input parameter, in the order of the descriptions.
    virtual void SetParamsValues(const Containers::IConstValueVector<float>& values) = 0;
    /// The audio inputs and outputs.
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    /// Samples the filter still produces after its input fell silent.
    virtual int GetTailLength() const = 0;
    /// Processing delay in samples.
    virtual int GetLatency() const = 0;

    // Processing. [audio-thread] Never allocates, locks or does I/O.
    virtual void Process(const CProcessBlock& block) = 0;
    /// A block whose input is silent; true when the filter ran, false when it skipped it.
    virtual bool ProcessSilence(const CProcessBlock& block) = 0;
    /// The filter's own output pacing, or null.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    /// Brings the output values up to date.
    virtual void RefreshOutputs() = 0;

    // Outputs.
    virtual const IParamInfos& GetOutputParamsInfo() const = 0;
    virtual IParamInfos& GetOutputParamsInfo() = 0;
    /// One float per output parameter.
    virtual Containers::IValueVector<float>& GetOutputParamsValues() = 0;
    virtual const IStringInfos& GetOutputStringsInfo() const = 0;
    virtual IStringInfos& GetOutputStringsInfo() = 0;
    /// One text per output string.
    virtual Containers::IValueVector<const char*>& GetOutputStringsValues() = 0;
    virtual const ICurveInfos& GetOutputCurvesInfo() const = 0;
    virtual ICurveInfos& GetOutputCurvesInfo() = 0;
    /// One function per output curve.
    virtual ICurves& GetOutputCurves() = 0;
    /// One change flag per output curve.
    virtual IDirtyFlags& GetOutputCurvesDirty() = 0;
    virtual const ISurfaceInfos& GetOutputSurfacesInfo() const = 0;
    virtual ISurfaceInfos& GetOutputSurfacesInfo() = 0;
    /// One function per output surface.
    virtual ISurfaces& GetOutputSurfaces() = 0;
    /// One change flag per output surface.
    virtual IDirtyFlags& GetOutputSurfacesDirty() = 0;
    /// The filter's built-in presets.
    virtual const ILegacyPresets& GetPresets() const = 0;

    virtual ~IFilter() = default;
};

} // namespace Orvex::Audio::DSP
