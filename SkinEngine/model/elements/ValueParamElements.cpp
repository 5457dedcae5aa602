/*
 * Builds read-only parameters that are fed by a curve and an x parameter, or by a surface with an
 * x and a y parameter. The pre-parse requests the source objects and, through PreParsePlainObject,
 * the element's own id. The parse pass creates the object on the target model's fallback objects,
 * adds it under its id and queues one connection per source id to replace them. An element without
 * one of its source ids fails, but its object stays in the model.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectCommand.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "datamodel/CCaptureCurveValueParam.h"
#include "datamodel/CCaptureSurfaceValueParam.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

// The sources are requested whether or not this parameter itself is wanted, so they get built even
// if the parameter is later skipped for a zero mask.
bool PreParseCurveValueParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.RequestReferencedObject(attributes, Attribute::kCurveId);
    factory.RequestReferencedObject(attributes, Attribute::kXParamId);
    return PreParsePlainObject(factory, attributes);
}

bool PreParseSurfaceValueParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.RequestReferencedObject(attributes, Attribute::kSurfaceId);
    factory.RequestReferencedObject(attributes, Attribute::kXParamId);
    factory.RequestReferencedObject(attributes, Attribute::kYParamId);
    return PreParsePlainObject(factory, attributes);
}

bool BuildCurveValueParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "curve");
    if (id == nullptr)
        return false;
    // The mask is that of a parameter, because the result is one; "curve" above is only the label
    // passed to RequiredId.
    const int mask = factory.GetExposure().GetParamRequestMask(id);
    if (mask == 0)
        return true;
    // The fallbacks give the object valid inputs from the start, before any queued connection has
    // run.
    auto* object = new CCaptureCurveValueParam(&factory.GetTargetModel().GetFallbackCurve(),
                                               &factory.GetTargetModel().GetFallbackParam());
    // Adding comes before queueing, so a refused object never has a connection waiting that points
    // to it.
    if (!factory.GetTargetModel().AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true))
        return false;
    char const* curve = attributes.GetValue(Attribute::kCurveId);
    char const* x = attributes.GetValue(Attribute::kXParamId);
    if (curve != nullptr)
    {
        // Takes the id of the source and not the object, so the curve need not be looked up at
        // this point.
        QueueConnect<TConstCurveObject>(factory, object, &CCaptureCurveValueParam::SetCurve, curve);
        if (x != nullptr)
        {
            QueueConnect<TConstParamObject>(factory, object, &CCaptureCurveValueParam::SetXParam, x);
            return true;
        }
    }
    // Reached when either id is missing. With a curve id but no x id the curve connection is
    // already queued, and x stays on the fallback parameter.
    factory.LogMessage(Core::IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

bool BuildSurfaceValueParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "surface");
    if (id == nullptr)
        return false;
    const int mask = factory.GetExposure().GetParamRequestMask(id);
    if (mask == 0)
        return true;
    // The same fallback parameter serves as x and as y until the connections replace them.
    auto* object = new CCaptureSurfaceValueParam(&factory.GetTargetModel().GetFallbackSurface(),
                                                 &factory.GetTargetModel().GetFallbackParam(),
                                                 &factory.GetTargetModel().GetFallbackParam());
    if (!factory.GetTargetModel().AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true))
        return false;
    char const* surface = attributes.GetValue(Attribute::kSurfaceId);
    char const* x = attributes.GetValue(Attribute::kXParamId);
    char const* y = attributes.GetValue(Attribute::kYParamId);
    // The ids are checked in the order surface, x, y, and each one found is queued at once. With
    // surface and x present but y missing, two connections are queued, y keeps its fallback, and
    // the element logs the error and fails.
    if (surface != nullptr)
    {
        QueueConnect<TConstSurfaceObject>(factory, object, &CCaptureSurfaceValueParam::SetSurface, surface);
        if (x != nullptr)
        {
            QueueConnect<TConstParamObject>(factory, object, &CCaptureSurfaceValueParam::SetXParam, x);
            if (y != nullptr)
            {
                QueueConnect<TConstParamObject>(factory, object, &CCaptureSurfaceValueParam::SetYParam, y);
                return true;
            }
        }
    }
    factory.LogMessage(Core::IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

} // namespace Orvex::SkinEngine::ModelElements
