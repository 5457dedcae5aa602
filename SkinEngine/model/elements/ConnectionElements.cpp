/*
 * Turns a connection element into a CCaptureParamConnection between two parameters, in two passes.
 * The pre-parse step only requests the names of both ends. The build step reads the same ends
 * again, hands a new connection to the model and queues one reference per end, so the ends are
 * looked up by name later, in the link phase. The remaining attributes are applied directly to the
 * connection.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "SkinEngine/TConnectCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParamConnection.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/EParamValueCurve.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

bool PreParseConnectionEnds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return RequestEnds(factory, attributes, &CSkinModelFactory::ReadConnectionEnds);
}

bool BuildParamConnection(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    CCharString first;
    CCharString second;
    // The ends are read before anything is allocated, so a failure here leaves nothing to free.
    if (!factory.ReadConnectionEnds(attributes, first, second))
        return false;
    auto* connection = new CCaptureParamConnection;
    // From here on the connection is in the model; a false result further down reports a bad
    // attribute but does not take it out again.
    factory.GetTargetModel().AddLink(connection, true);
    QueueConnect<TParamObject>(factory, connection, &CCaptureParamConnection::SetFirst, first.GetString());
    QueueConnect<TParamObject>(factory, connection, &CCaptureParamConnection::SetSecond, second.GetString());
    connection->SetResponseCurve(
        static_cast<EParamValueCurve>(ReadResponseCurveAttribute(attributes, Attribute::kResponseCurve)));
    connection->SetDiffMode(Containers::AttributeEquals(attributes, Attribute::kMode, "diff"));
    // Constrained is the default and is switched off by the text "false", whereas diff mode and
    // normalized have to be switched on.
    connection->SetConstrained(!Containers::AttributeEquals(attributes, Attribute::kConstraint, "false"));
    bool result = factory.ApplyReverseAttribute(*connection, attributes, nullptr);
    // The call stands left of && so that the enabled attribute is applied even when the reverse
    // attribute has failed.
    result = factory.ApplyEnabledAttribute(*connection, attributes, nullptr) && result;
    connection->SetNormalized(Containers::AttributeEquals(attributes, Attribute::kNormalized, "true"));
    // This must follow SetDiffMode above, because the published setting takes its default from
    // GetDiffMode.
    if (result)
        result = PublishBooleanSetting<CParamConnectionDiffModeValueWrapper>(
            factory, attributes, Attribute::kMode, *connection, &CCaptureParamConnection::GetDiffMode,
            &CCaptureParamConnection::SetDiffMode, "normal;diff");
    return result;
}

} // namespace Orvex::SkinEngine::ModelElements
