/*
 * Builds the links that carry a value from a source object to a target: parameter, parameter to
 * string, curve, string and timed parameter links. Each build function allocates its link type and
 * gives it to BuildLink, which reads the ends, adds the link to the model and queues both
 * references for the link phase. Only then are the attributes of the particular kind applied. A
 * bad attribute makes the function return false, but the link stays in the model.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "SkinEngine/TConnectCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/IRefreshTime.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureCurveLink.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CCaptureParamTimeLink.h"
#include "datamodel/CCaptureParamToStringLink.h"
#include "datamodel/CCaptureStringLink.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/TBaseCaptureObjectLink.h"
#include "datamodel/EParamValueCurve.h"
#include "math/FormulaBuilders.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

/// The common start of the single-end links: the ends (false, nothing built, when one is
/// missing: the link is deleted), the link handed to the model, its two connect commands
/// and the trigger flag. Returns the link, or null. The last argument is the link seen
/// as its base, for the ends' types.
template <class Link, class Source, class Target>
Link* BuildLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes, Link* link,
                TBaseCaptureObjectLink<Source, Target>*)
{
    using TBase = TBaseCaptureObjectLink<Source, Target>;
    CCharString from;
    CCharString to;
    // The link is not yet in the model at this point, so it has to be deleted here; after a null
    // result the caller's own pointer is dangling and must not be used.
    if (!factory.ReadLinkEnds(attributes, from, to))
    {
        delete link;
        return nullptr;
    }
    factory.GetTargetModel().AddLink(link, true);
    // Both ends are queued by name rather than looked up now, so an element may refer to objects
    // that are defined after it.
    QueueConnect<Source>(factory, link, &TBase::SetSource, from.GetString());
    QueueConnect<Target>(factory, link, &TBase::SetTarget, to.GetString());
    link->SetTriggerOnModify(Containers::AttributeEquals(attributes, Attribute::kTriggerCondition, "modify"));
    return link;
}

} // namespace

bool PreParseLinkEnds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    // Uses the same reader as BuildLink, so the names requested here are the ones that the link
    // later connects to.
    return RequestEnds(factory, attributes, &CSkinModelFactory::ReadLinkEnds);
}

bool BuildParamLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureParamLink;
    // The link is passed twice: the second argument converts to its TBaseCaptureObjectLink base,
    // from which the compiler deduces Source and Target.
    if (BuildLink(factory, attributes, link, link) == nullptr)
        return false;
    bool result = true;
    link->SetDiffMode(Containers::AttributeEquals(attributes, Attribute::kMode, "diff"));
    char const* formula = attributes.GetValue(Attribute::kFormula);
    // A formula takes precedence over the response curve, which is not read when a formula is
    // present, not even when that formula is invalid.
    if (formula != nullptr)
    {
        char const* variable = attributes.GetValue(Attribute::kVariable);
        // The variable name defaults to "x", so the formula "x*2" needs no variable attribute,
        // while "t*2" needs the variable "t".
        Math::IFunction* function = CreateFunctionFromFormula(formula, variable != nullptr ? variable : "x");
        if (function != nullptr)
        {
            link->SetFunction(function, true);
        }
        else
        {
            // An invalid formula is reported but does not stop the build: the attributes below are
            // still applied, and only the published mode setting is left out.
            factory.LogMessage(Core::IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            result = false;
        }
    }
    else
    {
        link->SetResponseCurve(
            static_cast<EParamValueCurve>(ReadResponseCurveAttribute(attributes, Attribute::kResponseCurve)));
    }
    // The calls stand left of && here and in the next line, so an earlier failure does not keep
    // the later attributes from being applied.
    result = factory.ApplyReverseAttribute(*link, attributes, nullptr) && result;
    result = factory.ApplyEnabledAttribute(*link, attributes, nullptr) && result;
    link->SetNormalized(Containers::AttributeEquals(attributes, Attribute::kNormalized, "true"));
    // Needs the diff mode set above, which GetDiffMode returns as the default of the published
    // setting.
    if (result)
        result = PublishBooleanSetting<CParamLinkDiffModeValueWrapper>(factory, attributes, Attribute::kMode, *link,
                                                                       &CCaptureParamLink::GetDiffMode,
                                                                       &CCaptureParamLink::SetDiffMode, "normal;diff");
    return result;
}

bool BuildParamToStringLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureParamToStringLink;
    if (BuildLink(factory, attributes, link, link) == nullptr)
        return false;
    // The result is stored first so that the value format is applied even if the enabled attribute
    // is unusable; both must succeed for true.
    const bool enabled = factory.ApplyEnabledAttribute(*link, attributes, nullptr);
    return factory.ApplyValueFormatAttributes(link->GetConverter(), attributes) && enabled;
}

bool BuildCurveLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureCurveLink;
    if (BuildLink(factory, attributes, link, link) == nullptr)
        return false;
    return factory.ApplyEnabledAttribute(*link, attributes, nullptr);
}

bool BuildStringLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureStringLink;
    if (BuildLink(factory, attributes, link, link) == nullptr)
        return false;
    return factory.ApplyEnabledAttribute(*link, attributes, nullptr);
}

bool BuildParamAnimatedLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureParamTimeLink(factory.GetTargetModel().GetTimerProvider());
    if (BuildLink(factory, attributes, link, link) == nullptr)
        return false;
    const bool refreshed = factory.ApplyRefreshTimeAttribute(*link, attributes, Attribute::kRefreshTimeMs);
    // Here -1 marks an absent duration, and the link then keeps its own: without the attribute
    // SetDuration is not called, while "250" gives SetDuration(250). An explicit "-1" is treated
    // like an absent one.
    const int duration = Containers::GetIntAttribute(attributes, Attribute::kDurationMs, -1);
    if (duration != -1)
        link->SetDuration(duration);
    // The enabled attribute is applied first and the refresh result joined last, so a bad refresh
    // time does not leave the enabled state unread.
    return factory.ApplyEnabledAttribute(*link, attributes, nullptr) && refreshed;
}

} // namespace Orvex::SkinEngine::ModelElements
