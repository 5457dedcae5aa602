#pragma once

#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/ui/CSkinUIElementsHandler.h"
#include "SkinEngine/ui/ISkinUI.h"
#include "core/CCharString.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/TCaptureValueWrapper.h"

namespace Orvex::SkinEngine {

/// How a published property reads to its clients: its parameter description, and either an
/// enumeration list (names of 0, 1, 2, ...) or a printf format shown in "{value}".
struct CPublishedProperty
{
    const char* suffix;
    const char* displayName;
    int type; // 0 boolean, 1 integer, 2 float
    float minimum;
    float maximum;
    const char* enumNames; // or null
    const char* format;    // used without enumNames
};

/// Keeps a parameter out of template argument deduction.
template <class T>
struct TNonDeduced
{
    using type = T;
};

/// The published name of a property: id + "." + prefix + suffix (prefix may be null).
inline Core::CCharString PublishedName(const char* id, const char* prefix, const char* suffix)
{
    Core::CCharString name(id);
    name.Append(".");
    if (prefix != nullptr)
        name.Append(prefix);
    name.Append(suffix);
    return name;
}

/// Publishes one read-write property of target as a float parameter of the skin's model,
/// owned by the model, when the skin refers to its name; the default is the property's value
/// now. True when nothing was asked for or the model took it; false (the model's duplicate
/// message logged) when the name is taken. Nothing without a non-empty id.
template <class Target, class T, class Stored = T>
bool PublishProperty(CSkinUIElementsHandler& handler, const char* id, const char* prefix,
                     CPublishedProperty const& property, Target* target,
                     typename TNonDeduced<DataModel::TTargetMember<Target, T>>::type getter,
                     typename TNonDeduced<DataModel::TTargetMember<Target, void, Stored>>::type setter)
{
    if (id == nullptr || *id == '\0' || target == nullptr)
        return true;
    const Core::CCharString name = PublishedName(id, prefix, property.suffix);
    const int mask = handler.GetModelFactory().GetExposure().GetParamRequestMask(name.GetString());
    if (mask == 0)
        return true;
    DataModel::Objects::CParamInfo info;
    info.SetName(property.displayName);
    info.SetMin(property.minimum);
    info.SetMax(property.maximum);
    if (property.enumNames != nullptr)
        info.SetValueToText(new DataModel::Objects::CEnumToText(property.enumNames, 0), true);
    else
        info.SetValueToText(new DataModel::Objects::CParamValueToText(property.format, false, "{value}"), true);
    info.SetDefault(DataModel::TCaptureValueConversion<T>::ToFloat(getter(target)));
    info.SetType(property.type);
    using TWrapper = DataModel::TCaptureValueWrapper<Target, DataModel::Objects::IConstParamInfo,
                                                     DataModel::Objects::CParamInfo, T, Stored, Core::CEventProvider>;
    auto* wrapper = new TWrapper(target, getter, setter, nullptr, nullptr, nullptr, nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(info);
    return handler.GetSkinUI().GetModel().AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper),
                                                   mask, true);
}

} // namespace Orvex::SkinEngine
