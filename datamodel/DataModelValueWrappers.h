#pragma once

// The value wrappers that publish properties of data-model and skin-model objects as float
// parameters: enabled and reverse flags, refresh periods, collection counts, the default,
// minimum and maximum of a description, the diff mode of links and connections, the paused
// state of the over-time curves and surfaces and of parameter timer proxies, and the live
// state of a skin model. Their creators bind interface operations (virtual members), pass the
// target's change event where these notes say so, never pass capture members or capture
// events, and fill the description after construction.

#include "core/CEventProvider.h"
#include "core/IConstCount.h"
#include "core/IConstEnable.h"
#include "core/ICount.h"
#include "core/IEnable.h"
#include "core/IRefreshTime.h"
#include "datamodel/CCaptureParamConnection.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CCaptureParamTimerProxy.h"
#include "datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/CCurveFromParamOverTime.h"
#include "datamodel/CConstCaptureParamTimerProxy.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IParamInfo.h"
#include "datamodel/IReverse.h"
#include "datamodel/TCaptureValueWrapper.h"
#include "datamodel/TConstCaptureValueWrapper.h"

namespace Orvex::DataModel {

template <class Target, class T>
using TDataModelValueWrapper =
    TCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, T, T, Core::CEventProvider>;
template <class Target, class T>
using TDataModelConstValueWrapper =
    TConstCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, T, Core::CEventProvider>;

/// IsEnabled / SetEnabled; follows the enabled-changed event when made by the model factory.
using CEnableValueWrapper = TDataModelValueWrapper<Core::IEnable, bool>;
/// IsReversed / SetReverse; follows the reverse-changed event.
using CReverseValueWrapper = TDataModelValueWrapper<IReverse, bool>;
/// GetRefreshTime / SetRefreshTime in milliseconds; no event, so every write notifies.
using CRefreshTimeValueWrapper = TDataModelValueWrapper<Core::IRefreshTime, int>;
/// GetCount / SetCount of a skin collection; follows its count-changed event.
using CCountValueWrapper = TDataModelValueWrapper<Containers::ICount, int>;
/// GetDefault / SetDefault, GetMin / SetMin or GetMax / SetMax of a writable description;
/// follows the description's changed event.
using CParamInfoValueWrapper = TDataModelValueWrapper<Objects::IParamInfo, float>;
/// GetDiffMode / SetDiffMode; no event.
using CParamLinkDiffModeValueWrapper = TDataModelValueWrapper<Objects::CCaptureParamLink, bool>;
/// GetDiffMode / SetDiffMode; no event.
using CParamConnectionDiffModeValueWrapper = TDataModelValueWrapper<Objects::CCaptureParamConnection, bool>;
/// IsPaused / SetPaused of the curve of a parameter over time; no event.
using CCurveFromParamOverTimePausedValueWrapper = TDataModelValueWrapper<Objects::CCurveFromParamOverTime, bool>;
/// IsPaused / SetPaused of the surface of a curve over time; no event.
using CSurfaceFromCurveOverTimePausedValueWrapper =
    TDataModelValueWrapper<Objects::CCaptureSurfaceFromCurveOverTime, bool>;
/// IsPaused / SetPaused of the timer proxy of a plug-in input ("paused" companions); no
/// event, so every write notifies.
using CParamTimerProxyPausedValueWrapper = TDataModelValueWrapper<Objects::CCaptureParamTimerProxy, bool>;
/// The same over the timer proxy of a plug-in output.
using CConstParamTimerProxyPausedValueWrapper = TDataModelValueWrapper<Objects::CConstCaptureParamTimerProxy, bool>;

/// IsEnabled of a skin model (its live state); follows its enabled-changed event.
using CConstEnableValueWrapper = TDataModelConstValueWrapper<Core::IConstEnable, bool>;
/// GetCount of a "foreach" collection; follows its count-changed event.
using CConstCountValueWrapper = TDataModelConstValueWrapper<Containers::IConstCount, int>;
/// GetDefault, GetMin or GetMax of a read-only description; follows its changed event.
using CConstParamInfoValueWrapper = TDataModelConstValueWrapper<Objects::IConstParamInfo, float>;

} // namespace Orvex::DataModel
