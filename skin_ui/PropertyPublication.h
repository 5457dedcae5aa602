#pragma once

#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ISkinUI.h"
#include "widgets/exposure/PropertyRow.h"

namespace Orvex::SkinEngine {

/// Publishes one row of the widget property exposure over target in the skin's model, owned
/// by the model, when the skin refers to id + "." + prefix + the row's suffix (a row without
/// id, such as the window's, is its suffix alone); the default is the property's value now
/// unless the row fixes it. Requests are read where the handler resolves ids (the outer skin
/// for collection items), the wrapper goes to the handler's own model, so that it leaves with
/// an item. True when nothing was asked for or the model took it; false (the model's
/// duplicate message logged) when the name is taken. Nothing for an element with an empty id.
template <class Target, class T, class Stored>
bool PublishRow(CSkinUIElementsHandler& handler, const char* id, const char* prefix,
                DataModel::Exposure::TPropertyRow<Target, T, Stored> const& row, Target& target,
                DataModel::Exposure::SRowRange const* range = nullptr)
{
    if (id != nullptr && *id == '\0')
        return true;
    using TRow = DataModel::Exposure::TPropertyRow<Target, T, Stored>;
    using TWrapper = typename TRow::TWrapper;
    const Core::CCharString name = DataModel::Exposure::PublishedName(id, prefix, row.description.suffix);
    const int mask = handler.GetModelFactory().GetExposure().GetParamRequestMask(name.GetString());
    if (mask == 0)
        return true;
    DataModel::Objects::CParamInfo description;
    DataModel::Exposure::FillDescription(description, row.description, name.GetString(),
                                         DataModel::TCaptureValueConversion<T>::ToFloat(row.getter(&target)), range);
    Core::IEventProvider* changed = row.valueChangedEvent != nullptr ? &row.valueChangedEvent(target) : nullptr;
    Core::IEventProvider* begin = row.beginCaptureEvent != nullptr ? &row.beginCaptureEvent(target) : nullptr;
    Core::IEventProvider* end = row.endCaptureEvent != nullptr ? &row.endCaptureEvent(target) : nullptr;
    ISkinModel& model = handler.GetSkinUI().GetModel();
    if constexpr (TRow::kWritable)
    {
        auto* wrapper =
            new TWrapper(&target, row.getter, row.setter, row.beginCapture, row.endCapture, changed, begin, end);
        wrapper->GetMutableInfo().CopyFrom(description);
        if (!row.publishedReadOnly)
            return model.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
        return model.AddConstParam(name.GetString(), static_cast<ISkinModel::TConstParamWrapper*>(wrapper), mask, true);
    }
    else
    {
        auto* wrapper = new TWrapper(&target, row.getter, changed, begin, end);
        wrapper->GetMutableInfo().CopyFrom(description);
        return model.AddConstParam(name.GetString(), static_cast<ISkinModel::TConstParamWrapper*>(wrapper), mask, true);
    }
}

} // namespace Orvex::SkinEngine
