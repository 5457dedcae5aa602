#pragma once

#include <type_traits>

#include "SkinEngine/ISkinModel.h"
#include "core/CEventProvider.h"
#include "core/IEventProvider.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/TCaptureValueWrapper.h"
#include "datamodel/TConstCaptureValueWrapper.h"

namespace Orvex::DataModel::Exposure {

/// What a published row's description says, but for a default read at publication.
struct SRowDescription
{
    /// After the element's id, "." and the caller's prefix; a fixed row ("window.opacity")
    /// is published under its suffix alone.
    char const* suffix;
    /// The display name; null names the row with its published name.
    char const* name;
    /// 0 boolean, 1 integer or enumeration, 2 float.
    int type;
    float minimum;
    float maximum;
    /// A CEnumToText list numbered from firstValue, or null.
    char const* enumTexts;
    int firstValue;
    /// A CParamValueToText format with the template "{value}", or null: the float
    /// description's own "%.2f" stays.
    char const* format;
    /// The default is fixedDefault instead of the getter's value at publication.
    bool hasFixedDefault;
    float fixedDefault;
};

/// The range a handler read from the element's attributes ("min_h_margin", prefix +
/// "max_zoom", ...), in place of the row's own.
struct SRowRange
{
    float minimum;
    float maximum;
};

/// How a row reaches one of its target's events; null when the row does not follow it.
template <class Target>
using TEventOf = Core::IEventProvider& (*)(Target&);

/// One published float row over Target: the wrapper it is built as (read-write when Stored
/// is not void), the bound members and the target events it follows.
template <class Target, class T, class Stored>
struct TPropertyRow
{
    static constexpr bool kWritable = !std::is_void_v<Stored>;
    using TWrapper = std::conditional_t<
        kWritable,
        TCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, T,
                             std::conditional_t<kWritable, Stored, int>, Core::CEventProvider>,
        TConstCaptureValueWrapper<Target, Objects::IConstParamInfo, Objects::CParamInfo, T, Core::CEventProvider>>;
    using TSetter = TTargetMember<Target, void, std::conditional_t<kWritable, Stored, int>>;

    SRowDescription description;
    TTargetMember<Target, T> getter;
    TSetter setter{};
    TTargetMember<Target, void> beginCapture{};
    TTargetMember<Target, void> endCapture{};
    TEventOf<Target> valueChangedEvent = nullptr;
    TEventOf<Target> beginCaptureEvent = nullptr;
    TEventOf<Target> endCaptureEvent = nullptr;
    /// A writable wrapper that the skin model is offered read-only (".pushed").
    bool publishedReadOnly = false;
};

/// A read-only text row (the 3D view's GL texts): named with the published name, empty
/// comment and default text.
template <class Target>
struct TTextRow
{
    using TWrapper = TConstCaptureValueWrapper<Target, Objects::IConstStringInfo, Objects::CStringInfo, char const*,
                                               Core::CEventProvider>;
    char const* suffix;
    TTargetMember<Target, char const*> getter;
};

/// id + "." + prefix + suffix; a row without an id (the window rows) is its suffix alone.
Core::CCharString PublishedName(char const* id, char const* prefix, char const* suffix);

/// The description a row publishes: a float description filled with name, minimum, maximum,
/// converter, default and type, in that order.
void FillDescription(Objects::CParamInfo& info, SRowDescription const& row, char const* publishedName,
                     float currentValue, SRowRange const* range);

/// Publishes one row over target under name when the skin model's exposure requests it.
/// With a zero request mask nothing is built and the result is true (a row not asked for is
/// skipped). Otherwise the wrapper is made, given the filled description and added owned
/// with the mask (writable rows with AddParam, the others with AddConstParam); the result is
/// the add's. A refused wrapper stays the model's, as every owned add does.
template <class Target, class T, class Stored>
bool Publish(SkinEngine::ISkinModel& model, char const* name, Target& target,
             TPropertyRow<Target, T, Stored> const& row, SRowRange const* range = nullptr)
{
    using TRow = TPropertyRow<Target, T, Stored>;
    using TWrapper = typename TRow::TWrapper;
    const int mask = model.GetExposure().GetParamRequestMask(name);
    if (mask == 0)
        return true;
    Objects::CParamInfo description;
    FillDescription(description, row.description, name, TCaptureValueConversion<T>::ToFloat(row.getter(&target)),
                    range);

    Core::IEventProvider* valueChanged = row.valueChangedEvent != nullptr ? &row.valueChangedEvent(target) : nullptr;
    Core::IEventProvider* beginCapture = row.beginCaptureEvent != nullptr ? &row.beginCaptureEvent(target) : nullptr;
    Core::IEventProvider* endCapture = row.endCaptureEvent != nullptr ? &row.endCaptureEvent(target) : nullptr;
    TWrapper* wrapper;
    if constexpr (TRow::kWritable)
        wrapper = new TWrapper(&target, row.getter, row.setter, row.beginCapture, row.endCapture, valueChanged,
                               beginCapture, endCapture);
    else
        wrapper = new TWrapper(&target, row.getter, valueChanged, beginCapture, endCapture);
    wrapper->GetMutableInfo().CopyFrom(description);

    if constexpr (TRow::kWritable)
    {
        if (!row.publishedReadOnly)
            return model.AddParam(name, static_cast<SkinEngine::ISkinModel::TParamWrapper*>(wrapper), mask, true);
    }
    return model.AddConstParam(name, static_cast<SkinEngine::ISkinModel::TConstParamWrapper*>(wrapper), mask, true);
}

/// The text form: published when the exposure requests the name, always with the request
/// mask 7 (object, descriptions and default).
template <class Target>
bool Publish(SkinEngine::ISkinModel& model, char const* name, Target& target, TTextRow<Target> const& row)
{
    using TWrapper = typename TTextRow<Target>::TWrapper;
    if (!model.GetExposure().IsRequested(name))
        return true;
    Objects::CStringInfo description;
    description.SetName(name);
    TWrapper* wrapper = new TWrapper(&target, row.getter, nullptr, nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(description);
    return model.AddConstString(name, static_cast<SkinEngine::ISkinModel::TConstStringWrapper*>(wrapper),
                                SkinEngine::ISkinModelExposure::kUnaskedMask, true);
}

} // namespace Orvex::DataModel::Exposure
