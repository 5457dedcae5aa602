#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "SkinEngine/TConnectCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParamConnection.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/EParamValueCurve.h"

namespace Orvex::SkinEngine::ModelElements {

namespace Attribute = AttributeNames;

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;

bool PreParseConnectionEnds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    CCharString first;
    CCharString second;
    factory.ReadConnectionEnds(attributes, first, second);
    factory.GetExposure().AddRequestedName(first.GetString());
    factory.GetExposure().AddRequestedName(second.GetString());
    return true;
}

bool BuildParamConnection(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    CCharString first;
    CCharString second;
    if (!factory.ReadConnectionEnds(attributes, first, second))
        return false;
    auto* connection = new CCaptureParamConnection;
    factory.GetTargetModel().AddLink(connection, true);
    factory.QueueReference(
        new TConnectCommand<CCaptureParamConnection, TParamObject>(
            factory.GetLookupDictionary(), connection, &CCaptureParamConnection::SetFirst, first.GetString()),
        first.GetString(), connection);
    factory.QueueReference(
        new TConnectCommand<CCaptureParamConnection, TParamObject>(
            factory.GetLookupDictionary(), connection, &CCaptureParamConnection::SetSecond, second.GetString()),
        second.GetString(), connection);
    connection->SetResponseCurve(
        static_cast<EParamValueCurve>(ReadResponseCurveAttribute(attributes, Attribute::kResponseCurve)));
    connection->SetDiffMode(Containers::AttributeEquals(attributes, Attribute::kMode, "diff"));
    connection->SetConstrained(!Containers::AttributeEquals(attributes, Attribute::kConstraint, "false"));
    bool result = factory.ApplyReverseAttribute(*connection, attributes, nullptr);
    result = factory.ApplyEnabledAttribute(*connection, attributes, nullptr) && result;
    connection->SetNormalized(Containers::AttributeEquals(attributes, Attribute::kNormalized, "true"));
    if (result)
        result = PublishBooleanSetting<CParamConnectionDiffModeValueWrapper>(
            factory, attributes, Attribute::kMode, *connection, &CCaptureParamConnection::GetDiffMode,
            &CCaptureParamConnection::SetDiffMode, "normal;diff");
    return result;
}

} // namespace Orvex::SkinEngine::ModelElements
