#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectCommand.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "datamodel/CCaptureCurveValueParam.h"
#include "datamodel/CCaptureSurfaceValueParam.h"

namespace Orvex::SkinEngine::ModelElements {

namespace Attribute = AttributeNames;

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;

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
    char const* id = attributes.GetValue(Attribute::kId);
    if (IsEmpty(id))
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int mask = factory.GetExposure().GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* object = new CCaptureCurveValueParam(&factory.GetTargetModel().GetFallbackCurve(),
                                               &factory.GetTargetModel().GetFallbackParam());
    if (!factory.GetTargetModel().AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true))
        return false;
    char const* curve = attributes.GetValue(Attribute::kCurveId);
    char const* x = attributes.GetValue(Attribute::kXParamId);
    if (curve != nullptr)
    {
        factory.QueueReference(new TConnectCommand<CCaptureCurveValueParam, TConstCurveObject>(
                                   factory.GetLookupDictionary(), object, &CCaptureCurveValueParam::SetCurve, curve),
                               curve, object);
        if (x != nullptr)
        {
            factory.QueueReference(new TConnectCommand<CCaptureCurveValueParam, TConstParamObject>(
                                       factory.GetLookupDictionary(), object, &CCaptureCurveValueParam::SetXParam, x),
                                   x, object);
            return true;
        }
    }
    factory.LogMessage(Core::IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

bool BuildSurfaceValueParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue(Attribute::kId);
    if (IsEmpty(id))
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot create surface, id field is empty.");
        return false;
    }
    const int mask = factory.GetExposure().GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* object = new CCaptureSurfaceValueParam(&factory.GetTargetModel().GetFallbackSurface(),
                                                 &factory.GetTargetModel().GetFallbackParam(),
                                                 &factory.GetTargetModel().GetFallbackParam());
    if (!factory.GetTargetModel().AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true))
        return false;
    char const* surface = attributes.GetValue(Attribute::kSurfaceId);
    char const* x = attributes.GetValue(Attribute::kXParamId);
    char const* y = attributes.GetValue(Attribute::kYParamId);
    using TParamCommand = TConnectCommand<CCaptureSurfaceValueParam, TConstParamObject>;
    if (surface != nullptr)
    {
        factory.QueueReference(
            new TConnectCommand<CCaptureSurfaceValueParam, TConstSurfaceObject>(
                factory.GetLookupDictionary(), object, &CCaptureSurfaceValueParam::SetSurface, surface),
            surface, object);
        if (x != nullptr)
        {
            factory.QueueReference(
                new TParamCommand(factory.GetLookupDictionary(), object, &CCaptureSurfaceValueParam::SetXParam, x), x,
                object);
            if (y != nullptr)
            {
                factory.QueueReference(
                    new TParamCommand(factory.GetLookupDictionary(), object, &CCaptureSurfaceValueParam::SetYParam, y),
                    y, object);
                return true;
            }
        }
    }
    factory.LogMessage(Core::IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

} // namespace Orvex::SkinEngine::ModelElements
