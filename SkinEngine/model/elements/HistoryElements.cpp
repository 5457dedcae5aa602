/*
 * Builds objects that record a source over time: a curve from a parameter, and a surface from a
 * curve. The pre-parse functions request the source as well as the object itself. The build
 * functions check the id and the request mask, create the history on a fallback source, apply the
 * shared attributes, add it to the model and then let FinishHistory queue the real source and
 * publish the paused setting. Both kinds share the two templates and differ in their types, info
 * object and source attribute.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectCommand.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/CCurveFromParamOverTime.h"
#include "datamodel/DataModelValueWrappers.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

/// What follows the add of a history object: its persistence, the reference to its source
/// named by sourceAttribute, and its <id>.paused; false when the refresh time was unusable.
template <class PausedWrapper, class History, class Source>
bool FinishHistory(CSkinModelFactory& factory, char const* id, IConstNamedAttributes const& attributes,
                   History* history, char const* sourceAttribute, bool refreshed)
{
    factory.RecordPersistenceAttributes(id, attributes);
    char const* source = attributes.GetValue(sourceAttribute);
    // Without a source attribute no reference is queued, and the history keeps the fallback object
    // that its constructor received.
    if (source != nullptr)
        QueueConnect<Source>(factory, history, &History::SetSource, source);
    // The refresh result is tested only now, so an unusable refresh time still leaves the history
    // in the model with its source queued; just the paused setting is not published.
    if (!refreshed)
        return false;
    // IsPaused supplies the default of the setting, so ApplyHistoryAttributes must have run
    // before.
    return PublishBooleanSetting<PausedWrapper>(factory, attributes, Attribute::kPaused, *history, &History::IsPaused,
                                                &History::SetPaused, "running;paused");
}

/// The attributes that the history objects share: "duration_ms", "refresh_time_ms",
/// "comment" and "name" of info, and "paused"; false when the refresh time is unusable.
template <class History, class Info>
bool ApplyHistoryAttributes(CSkinModelFactory& factory, History& history, Info& info,
                            IConstNamedAttributes const& attributes)
{
    history.SetDuration(Containers::GetIntAttribute(attributes, Attribute::kDurationMs, 5000));
    // The result is kept instead of returned at once, so that comment, name and paused state are
    // applied even when the refresh time is unusable.
    const bool refreshed = factory.ApplyRefreshTimeAttribute(history, attributes, Attribute::kRefreshTimeMs);
    info.SetComment(attributes.GetValue(Attribute::kComment));
    info.SetName(attributes.GetValue(Attribute::kName));
    history.SetPaused(Containers::AttributeEquals(attributes, Attribute::kPaused, "true"));
    return refreshed;
}

} // namespace

bool PreParseCurveFromParamOverTime(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    // The source is requested here because the build step skips objects with an empty request
    // mask, and the history would then have nothing to connect to.
    factory.RequestReferencedObject(attributes, Attribute::kParamId);
    return PreParsePlainObject(factory, attributes);
}

bool PreParseSurfaceFromCurveOverTime(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.RequestReferencedObject(attributes, Attribute::kCurveId);
    return PreParsePlainObject(factory, attributes);
}

bool BuildCurveFromParamOverTime(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "curve");
    if (id == nullptr)
        return false;
    const int mask = factory.GetExposure().GetCurveRequestMask(id);
    // An object that nobody requested is not an error: the function succeeds without creating
    // anything.
    if (mask == 0)
        return true;
    // The fallback parameter serves as source until the link phase connects the one named by the
    // element.
    auto* history = new CCurveFromParamOverTime(&factory.GetTargetModel().GetFallbackParam(),
                                                factory.GetTargetModel().GetTimerProvider());
    // The attributes are applied before the add, so the model receives a history that is already
    // described; the result travels on to FinishHistory.
    const bool refreshed = ApplyHistoryAttributes(factory, *history, history->GetCurveInfo(), attributes);
    // A failed add ends here, before any reference to the history is queued.
    if (!factory.GetTargetModel().AddConstCurve(id, static_cast<ISkinModel::TConstCurveWrapper*>(history), mask, true))
        return false;
    return FinishHistory<CCurveFromParamOverTimePausedValueWrapper, CCurveFromParamOverTime, TConstParamObject>(
        factory, id, attributes, history, Attribute::kParamId, refreshed);
}

bool BuildSurfaceFromCurveOverTime(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    // The null kind makes a missing id fail without a message, unlike the curve element above.
    char const* id = RequiredId(factory, attributes, nullptr);
    if (id == nullptr)
        return false;
    const int mask = factory.GetExposure().GetSurfaceRequestMask(id);
    if (mask == 0)
        return true;
    // Same scheme as for the curve, one dimension up: the source is a curve, so the placeholder is
    // the fallback curve.
    auto* history = new CCaptureSurfaceFromCurveOverTime(&factory.GetTargetModel().GetFallbackCurve(),
                                                         factory.GetTargetModel().GetTimerProvider());
    const bool refreshed = ApplyHistoryAttributes(factory, *history, history->GetSurfaceInfo(), attributes);
    if (!factory.GetTargetModel().AddConstSurface(id, static_cast<ISkinModel::TConstSurfaceWrapper*>(history), mask,
                                                  true))
        return false;
    // The source type and the attribute belong together: the id read from kCurveId is looked up as
    // a TConstCurveObject.
    return FinishHistory<CSurfaceFromCurveOverTimePausedValueWrapper, CCaptureSurfaceFromCurveOverTime,
                         TConstCurveObject>(factory, id, attributes, history, Attribute::kCurveId, refreshed);
}

} // namespace Orvex::SkinEngine::ModelElements
