#pragma once

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/TConnectCommand.h"
#include "core/CCharString.h"
#include "core/IConstValueIterator.h"
#include "datamodel/CParamInfo.h"

#include <memory>

namespace Orvex::SkinEngine::ModelElements {

// Small helpers that the model element creators and the factory share.

namespace Attribute = AttributeNames;
using Containers::IConstNamedAttributes;
using Core::CCharString;

/// True for null and for the empty text.
bool IsEmpty(char const* text);

/// A text between single quotes (the two quotes alone are the empty literal).
bool IsQuotedLiteral(char const* text);

/// The attribute's value, or fallback when the element does not carry it.
char const* AttributeOr(IConstNamedAttributes const& attributes, char const* name, char const* fallback);

/// The description of a published boolean setting: 0 to 1, the given default, its two value
/// names (the value-to-text converter is owned by the description).
DataModel::Objects::CParamInfo BooleanSettingInfo(char const* name, bool value, char const* valueNames);

/// Calls visit(name) for every name of the iterator, which it deletes.
template <class Visit>
void ForEachName(Containers::IConstValueIterator<char const*>* names, Visit visit)
{
    std::unique_ptr<Containers::IConstValueIterator<char const*>> owned(names);
    for (owned->First(); !owned->IsDone(); owned->Next())
        visit(owned->GetValue());
}

/// The element's "id"; null when it is absent or empty, after the error "Cannot create
/// <kind>, id field is empty." (no message for a null kind).
char const* RequiredId(CSkinModelFactory& factory, IConstNamedAttributes const& attributes, char const* kind);

/// The pre-parse of an element with two ends that read reads (and reports): both are
/// requested, also when one is empty. True.
bool RequestEnds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes,
                 bool (CSkinModelFactory::*read)(IConstNamedAttributes const&, CCharString&, CCharString&));

/// Queues the reference from target to the Source object under id, which member receives in
/// the link phase.
template <class Source, class Target, class Member>
void QueueConnect(CSkinModelFactory& factory, Target* target, Member member, char const* id)
{
    factory.QueueReference(new TConnectCommand<Target, Source>(factory.GetLookupDictionary(), target, member, id), id,
                           target);
}

/// Publishes <id>.<name> as a writable boolean parameter over the getter and setter of target
/// (no change event) when that name was requested; true when it was not, else the add's result.
template <class Wrapper, class Target, class Getter, class Setter>
bool PublishBooleanSetting(CSkinModelFactory& factory, IConstNamedAttributes const& attributes, char const* name,
                           Target& target, Getter get, Setter set, char const* valueNames)
{
    CCharString settingName;
    int mask = 0;
    if (!factory.RequestedSettingName(attributes, name, settingName, mask))
        return true;
    auto* wrapper = new Wrapper(&target, get, set, nullptr, nullptr, nullptr, nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(BooleanSettingInfo(settingName.GetString(), (target.*get)(), valueNames));
    return factory.GetTargetModel().AddParam(settingName.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper),
                                             mask, true);
}

} // namespace Orvex::SkinEngine::ModelElements
