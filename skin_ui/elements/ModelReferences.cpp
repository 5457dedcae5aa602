// The id collectors of the pre-parse pass and the binding operations of the parse pass.

#include "SkinEngine/TConnectByRefCommand.h"
#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/SkinUINames.h"
#include "core/CCharString.h"
#include "core/IDisconnect.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TArgCommand.h"
#include "core/TArgCommandWrapper.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/IAction.h"
#include "widgets/controls/CParamViewerConfig.h"

namespace Orvex::SkinEngine {

namespace Attribute = UINames::Attribute;
namespace Prefix = UINames::Prefix;

using Containers::IConstNamedAttributes;

namespace {

// Hands a target its fallback object when the skin is unloaded, through member: Connect for
// the kinds that go back to their fallback, Release for the parameters, which only stop
// listening.
template <class Target, class Argument>
class TRebindToFallback : public virtual Core::IDisconnect
{
public:
    using TRebind = Core::TArgCommand<Target, Argument&>;

    // Binds the member function, its target and the fallback into one command. Target and fallback
    // are held by reference or pointer, so both must still exist when Disconnect runs.
    TRebindToFallback(Target& target, void (Target::*member)(Argument&), Argument& fallback)
        : m_command(TRebind(&target, member), fallback)
    {
    }
    void Disconnect() override { m_command.Execute(); }

private:
    Core::TArgCommandWrapper<TRebind> m_command;
};

// The link-phase reference of a parameter binding: the object under the id, or the fallback
// when the lookup fails (the failure is reported and fails the link as for any reference).
template <class Target, class Object, class Argument>
class TConnectOrFallbackCommand : public TConnectByRefCommand<Target, Object, Argument>
{
    using TBase = TConnectByRefCommand<Target, Object, Argument>;

public:
    // The base class keeps what the lookup needs; the fallback is added here and must live until
    // the link phase has run.
    TConnectOrFallbackCommand(ISkinDynamicObjectsDictionary const& dictionary, Target* target,
                              typename TBase::TMember member, char const* id, Argument& fallback)
        : TBase(dictionary, target, member, id), m_fallback(fallback)
    {
    }

    // Whether or not the lookup succeeds, the target ends up connected to one object: by the base
    // class on success, by the call below on failure.
    bool Execute() override
    {
        if (TBase::Execute())
            return true;
        // The base class depends on the template parameters, so its members are found just through
        // this->.
        Target* receiver = this->target;
        const typename TBase::TMember member = this->member;
        (receiver->*member)(m_fallback);
        // The fallback keeps the target usable but does not turn the failure into a success: the
        // link still has to learn of it.
        return false;
    }

private:
    Argument& m_fallback;
};

const char* const kAxisPrefixes[] = {Prefix::kX, Prefix::kY, Prefix::kZ};
// For elements with two axes, so that no request is made for a z attribute they do not bind.
const char* const kPlanePrefixes[] = {Prefix::kX, Prefix::kY};

// Requests the attribute name behind each prefix, in order.
template <std::size_t N>
void RequestPrefixed(CSkinModelFactory& factory, IConstNamedAttributes const& attributes,
                     const char* const (&prefixes)[N], const char* name)
{
    // The array is taken by reference so that its length is known: three requests for the axes,
    // two for the plane.
    for (const char* prefix : prefixes)
    {
        // Built anew for each prefix, as appending changes the string. It lives for one turn of
        // the loop, so its text is valid just during the request.
        Core::CCharString prefixed(prefix);
        prefixed.Append(name);
        factory.RequestReferencedObject(attributes, prefixed.GetString());
    }
}

} // namespace

// Collectors.

bool CSkinUIElementsHandler::CollectStringId(IConstNamedAttributes const& attributes)
{
    // The factory gets the attributes and the name to look under, not the id itself. A missing id
    // is no error for a collector, which is why they all return true.
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kStringId);
    return true;
}

bool CSkinUIElementsHandler::CollectParamId(IConstNamedAttributes const& attributes)
{
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kParamId);
    return true;
}

bool CSkinUIElementsHandler::CollectXYZParamIds(IConstNamedAttributes const& attributes)
{
    // Shared by elements with two and with three parameters, so the z attribute is asked for even
    // where an element has none.
    RequestPrefixed(m_modelFactory, attributes, kAxisPrefixes, Attribute::kParamId);
    return true;
}

bool CSkinUIElementsHandler::CollectZoomPadIds(IConstNamedAttributes const& attributes)
{
    // Three attributes for two axes make six requests, with x before y for each attribute.
    for (const char* name : {Attribute::kParamId, Attribute::kZoomParamId, Attribute::kOffsetParamId})
        RequestPrefixed(m_modelFactory, attributes, kPlanePrefixes, name);
    return true;
}

bool CSkinUIElementsHandler::CollectParamInfoId(IConstNamedAttributes const& attributes)
{
    // Requests the info of a parameter and not the parameter: rulers and scales describe a range
    // but do not change the value. ConnectParamInfo binds the same attribute.
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kParamInfoId);
    return true;
}

bool CSkinUIElementsHandler::CollectXYZParamInfoIds(IConstNamedAttributes const& attributes)
{
    RequestPrefixed(m_modelFactory, attributes, kAxisPrefixes, Attribute::kParamInfoId);
    return true;
}

bool CSkinUIElementsHandler::CollectCurveId(IConstNamedAttributes const& attributes)
{
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kCurveId);
    return true;
}

bool CSkinUIElementsHandler::CollectSurfaceId(IConstNamedAttributes const& attributes)
{
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kSurfaceId);
    return true;
}

bool CSkinUIElementsHandler::CollectActionId(IConstNamedAttributes const& attributes)
{
    // Both spellings are requested because ConnectAction accepts either one.
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kActionId);
    m_modelFactory.RequestReferencedObject(attributes, Attribute::kAction);
    return true;
}

bool CSkinUIElementsHandler::CollectXYCurveIds(IConstNamedAttributes const& attributes)
{
    // The names must match those that ConnectConstCurve reads when it is given the x and y
    // prefixes.
    RequestPrefixed(m_modelFactory, attributes, kPlanePrefixes, Attribute::kCurveId);
    return true;
}

bool CSkinUIElementsHandler::CollectViewpointIds(IConstNamedAttributes const& attributes)
{
    const char* id = attributes.GetValue(Attribute::kId);
    // Both conditions are needed: without an id the names below would have no beginning, and a
    // viewpoint that is not persistent needs none of them.
    if (id == nullptr || *id == '\0' ||
        !Containers::AttributeEquals(attributes, Attribute::kPersistentViewpoint, UINames::Value::kTrue))
        return true;
    static const char* const kSuffixes[] = {".transform.tx", ".transform.ty", ".transform.tz",
                                            ".transform.rx", ".transform.ry", ".transform.rz"};
    // The id "cam" asks for "cam.transform.tx" to "cam.transform.tz" and then "cam.transform.rx"
    // to "cam.transform.rz", six names in all.
    for (const char* suffix : kSuffixes)
    {
        Core::CCharString name(id);
        name.Append(suffix);
        // Goes to the exposure and not to RequestReferencedObject, because the names are derived
        // from the element's own id instead of being read from an attribute.
        m_modelFactory.GetExposure().AddRequestedName(name.GetString());
    }
    return true;
}

// Bindings.

const char* CSkinUIElementsHandler::GetPrefixedValue(IConstNamedAttributes const& attributes, const char* prefix,
                                                     const char* name)
{
    // The local string is just the key for the lookup. The result is null when the element lacks
    // the attribute, and the bindings take that as "no id".
    Core::CCharString prefixed(prefix);
    prefixed.Append(name);
    return attributes.GetValue(prefixed.GetString());
}

// For targets that already hold their fallback, usually from their construction. With an id, the
// link phase puts the looked-up object in its place and unloading puts the fallback back.
template <class Target, class Object, class Argument>
void CSkinUIElementsHandler::Bind(Target& target, void (Target::*member)(Argument&), Argument& fallback, const char* id)
{
    // Without an id there is nothing to look up: the target stays on its fallback.
    if (id == nullptr)
        return;
    // Queued and not looked up at once, so that an element may refer to an object which the skin
    // defines further on.
    m_modelFactory.QueueConnectCommand(
        new TConnectByRefCommand<Target, Object, Argument>(m_modelFactory.GetLookupDictionary(), &target, member, id));
    // Registered just where an id was given: a target without one has not left its fallback and
    // needs no way back.
    m_skinUI->AddDisconnectable(new TRebindToFallback<Target, Argument>(target, member, fallback));
}

// For targets that are still unconnected. Unlike in Bind, the target gets one connection: the
// fallback at once if there is no id, otherwise the object or the fallback in the link phase. It
// is therefore not first connected to the fallback and then switched over.
template <class Target, class Object, class Argument>
void CSkinUIElementsHandler::BindOnce(Target& target, void (Target::*connect)(Argument&),
                                      void (Target::*release)(Argument&), Argument& fallback, const char* id)
{
    if (id == nullptr)
        (target.*connect)(fallback);
    else
        m_modelFactory.QueueConnectCommand(new TConnectOrFallbackCommand<Target, Object, Argument>(
            m_modelFactory.GetLookupDictionary(), &target, connect, id, fallback));
    // Registered with and without an id, because the target ends up connected either way and has
    // to be released on unloading.
    m_skinUI->AddDisconnectable(new TRebindToFallback<Target, Argument>(target, release, fallback));
}

template <class Object>
void CSkinUIElementsHandler::BindParamOnce(Core::TIConnect<Object>& target, Object& fallback, const char* id)
{
    using TTarget = Core::TIConnect<Object>;
    // The template arguments are spelt out because the object type to look up appears in no
    // function argument and cannot be deduced.
    BindOnce<TTarget, Object, Object>(target, &TTarget::Connect, &TTarget::Release, fallback, id);
}

template <class Object>
void CSkinUIElementsHandler::BindTo(Core::TIConnect<Object>& target, Object& fallback, const char* id)
{
    // Connect serves both ways here: it takes the object in the link phase and the fallback on
    // unloading.
    Bind<Core::TIConnect<Object>, Object, Object>(target, &Core::TIConnect<Object>::Connect, fallback, id);
}

void CSkinUIElementsHandler::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                                           IConstNamedAttributes const& attributes)
{
    // kAction wins over kActionId when both are present. The test is for null, so even an empty
    // kAction keeps the other from being read.
    const char* id = attributes.GetValue(Attribute::kAction);
    if (id == nullptr)
        id = attributes.GetValue(Attribute::kActionId);
    DataModel::Objects::IConstAction& fallback = m_skinUI->GetModel().GetFallbackAction();
    // The id may still be null here; BindTo then leaves the target as it is.
    BindTo(target, fallback, id);
}

void CSkinUIElementsHandler::ConnectConstSurface(Core::TIConnect<TConstSurfaceObject>& target,
                                                 IConstNamedAttributes const& attributes)
{
    TConstSurfaceObject& fallback = m_skinUI->GetModel().GetFallbackSurface();
    BindTo(target, fallback, attributes.GetValue(Attribute::kSurfaceId));
}

void CSkinUIElementsHandler::ConnectConstParam(Core::TIConnect<TConstParamObject>& target,
                                               IConstNamedAttributes const& attributes)
{
    // There is one fallback parameter for both kinds of binding; here it is passed on as its const
    // interface.
    TConstParamObject& fallback = m_skinUI->GetModel().GetFallbackParam();
    BindParamOnce(target, fallback, attributes.GetValue(Attribute::kParamId));
}

void CSkinUIElementsHandler::ConnectParam(Core::TIConnect<TParamObject>& target,
                                          IConstNamedAttributes const& attributes, const char* prefix)
{
    TParamObject& fallback = m_skinUI->GetModel().GetFallbackParam();
    // The prefix picks the axis, so an element with several parameters calls this once for each of
    // them with a different holder.
    BindParamOnce(target, fallback, GetPrefixedValue(attributes, prefix, Attribute::kParamId));
}

void CSkinUIElementsHandler::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                                              IConstNamedAttributes const& attributes, const char* prefix)
{
    using TInfo = DataModel::Objects::IConstParamInfo;
    // Taken from the fallback parameter, so the info lives exactly as long as that parameter has
    // to.
    TInfo const& fallback = m_skinUI->GetModel().GetFallbackParam().GetInfo();
    using TConfig = DataModel::Controls::CParamViewerConfig;
    // Differs from the other bindings in its last template argument: SetParamInfo takes a const
    // reference, so the argument type is const while the type to look up is not. A config is no
    // TIConnect, which is why the two members are named here.
    BindOnce<TConfig, TInfo, TInfo const>(config, &TConfig::SetParamInfo, &TConfig::ReleaseParamInfo, fallback,
                                          GetPrefixedValue(attributes, prefix, Attribute::kParamInfoId));
}

void CSkinUIElementsHandler::ConnectString(Core::TIConnect<TStringObject>& target,
                                           IConstNamedAttributes const& attributes, const char* prefix)
{
    TStringObject& fallback = m_skinUI->GetModel().GetFallbackString();
    // Strings go through Bind, so without an id the target keeps what it was constructed with;
    // parameters would be connected to the fallback here.
    BindTo(target, fallback, GetPrefixedValue(attributes, prefix, Attribute::kStringId));
}

void CSkinUIElementsHandler::ConnectConstString(Core::TIConnect<TConstStringObject>& target,
                                                IConstNamedAttributes const& attributes, const char* prefix)
{
    TConstStringObject& fallback = m_skinUI->GetModel().GetFallbackString();
    // The same attribute and the same fallback as for a writable string, so one string can serve
    // both kinds of element.
    BindTo(target, fallback, GetPrefixedValue(attributes, prefix, Attribute::kStringId));
}

void CSkinUIElementsHandler::ConnectConstCurve(Core::TIConnect<TConstCurveObject>& target,
                                               IConstNamedAttributes const& attributes, const char* prefix)
{
    TConstCurveObject& fallback = m_skinUI->GetModel().GetFallbackCurve();
    // With the x or y prefix this reads one of the attributes that CollectXYCurveIds requests, and
    // with an empty prefix the one of CollectCurveId.
    BindTo(target, fallback, GetPrefixedValue(attributes, prefix, Attribute::kCurveId));
}

} // namespace Orvex::SkinEngine
