/*
 * Builds an object that is a parameter under its own id and also drives another parameter. The
 * pre-parse handler requests the driven parameter; the build handler creates the animation only if
 * its own id was requested, registers it as a parameter and as a link, and queues the connection
 * to its target.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectByRefCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParamAnimation.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

bool PreParseParamAnimator(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    factory.RequestReferencedObject(attributes, Attribute::kParamId);
    return PreParsePlainObject(factory, attributes);
}

bool BuildParamAnimator(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue(Attribute::kId);
    char const* param = attributes.GetValue(Attribute::kParamId);
    // Checked before the request mask, so an empty id is an error even when nobody asks for the
    // animator.
    if (IsEmpty(id) || IsEmpty(param))
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int mask = factory.GetExposure().GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* animation = new CCaptureParamAnimation(factory.GetTargetModel().GetTimerProvider());
    // A refused registration ends here, before a link or a queued reference can point at the
    // animation.
    if (!factory.GetTargetModel().AddParam(id, static_cast<ISkinModel::TParamWrapper*>(animation), mask, true))
        return false;
    factory.RecordPersistenceAttributes(id, attributes);
    // The parameter registration owns the animation; the model pauses and disconnects it
    // with its links.
    factory.GetTargetModel().AddLink(animation, false);
    factory.QueueReference(new TConnectByRefCommand<CCaptureParamAnimation, TParamObject>(
                               factory.GetLookupDictionary(), animation, &CCaptureParamAnimation::Connect, param),
                           param, static_cast<IDisconnectAndPause*>(animation));
    // Both calls run before their results are combined, so a failed refresh time does not keep
    // enabled or the duration from being applied.
    const bool refreshed = factory.ApplyRefreshTimeAttribute(*animation, attributes, Attribute::kRefreshTimeMs);
    const bool enabled = factory.ApplyEnabledAttribute(*animation, attributes, nullptr);
    // -1 means that no duration was given; a written -1 reads the same.
    const int duration = Containers::GetIntAttribute(attributes, Attribute::kDurationMs, -1);
    if (duration != -1)
        animation->SetDuration(duration);
    return refreshed && enabled;
}

} // namespace Orvex::SkinEngine::ModelElements
