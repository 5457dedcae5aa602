/*
 * Explicitly instantiates the wrapper templates for the target and value types that the header
 * gives aliases, so a wrapper that does not fit its target fails to compile here. The arguments
 * have to agree with what TDataModelValueWrapper and TDataModelConstValueWrapper produce, or
 * another class is checked than the one in use. A new alias in the header needs a line here to get
 * the same check.
 */
#include "datamodel/DataModelValueWrappers.h"

namespace Orvex::DataModel {

// Compiled once here, so that every member of every instance is checked.
template class TConstCaptureValueWrapper<Core::IEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
// The value type is given twice for a writable wrapper and once for a read-only one, as the two
// header aliases do; this line is CEnableValueWrapper.
template class TCaptureValueWrapper<Core::IEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template class TConstCaptureValueWrapper<IReverse, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<IReverse, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                    Core::CEventProvider>;
// Integer properties are published as float, which holds every whole number only up to 16,777,216.
// As a refresh time in milliseconds that is about 4.7 hours; 16,777,217 would already round to
// 16,777,216.
template class TConstCaptureValueWrapper<Core::IRefreshTime, Objects::IConstParamInfo, Objects::CParamInfo, int,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<Core::IRefreshTime, Objects::IConstParamInfo, Objects::CParamInfo, int, int,
                                    Core::CEventProvider>;
template class TConstCaptureValueWrapper<Containers::ICount, Objects::IConstParamInfo, Objects::CParamInfo, int,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<Containers::ICount, Objects::IConstParamInfo, Objects::CParamInfo, int, int,
                                    Core::CEventProvider>;
template class TConstCaptureValueWrapper<Objects::IParamInfo, Objects::IConstParamInfo, Objects::CParamInfo, float,
                                         Core::CEventProvider>;
// One class serves the default, the minimum and the maximum: which of them a wrapper publishes
// depends on the operations bound when it is created, not on its type.
template class TCaptureValueWrapper<Objects::IParamInfo, Objects::IConstParamInfo, Objects::CParamInfo, float, float,
                                    Core::CEventProvider>;
// The header has no alias for this read-only form over a link; it is compiled beside the writable
// one, which CParamLinkDiffModeValueWrapper names.
template class TConstCaptureValueWrapper<Objects::CCaptureParamLink, Objects::IConstParamInfo, Objects::CParamInfo,
                                         bool, Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CCaptureParamLink, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                    bool, Core::CEventProvider>;
template class TConstCaptureValueWrapper<Objects::CCaptureParamConnection, Objects::IConstParamInfo,
                                         Objects::CParamInfo, bool, Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CCaptureParamConnection, Objects::IConstParamInfo, Objects::CParamInfo,
                                    bool, bool, Core::CEventProvider>;
// This and the next three lines cover the paused states, for which only the writable wrapper is
// instantiated.
template class TCaptureValueWrapper<Objects::CCurveFromParamOverTime, Objects::IConstParamInfo, Objects::CParamInfo,
                                    bool, bool, Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CCaptureSurfaceFromCurveOverTime, Objects::IConstParamInfo,
                                    Objects::CParamInfo, bool, bool, Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CCaptureParamTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo,
                                    bool, bool, Core::CEventProvider>;
// Const belongs to the name of the target here. The wrapper itself is writable, since its alias
// pairs IsPaused with SetPaused.
template class TCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, Objects::IConstParamInfo,
                                    Objects::CParamInfo, bool, bool, Core::CEventProvider>;
// The remaining targets are the read-only interfaces, whose aliases list a getter alone, so only
// the read-only template is compiled for them.
template class TConstCaptureValueWrapper<Core::IConstEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
template class TConstCaptureValueWrapper<Containers::IConstCount, Objects::IConstParamInfo, Objects::CParamInfo, int,
                                         Core::CEventProvider>;
// IConstParamInfo has two roles here: first the target whose default, minimum or maximum is read,
// then the description type of the published parameter. The wrapper's own description is the
// separate CParamInfo.
template class TConstCaptureValueWrapper<Objects::IConstParamInfo, Objects::IConstParamInfo, Objects::CParamInfo, float,
                                         Core::CEventProvider>;

} // namespace Orvex::DataModel
