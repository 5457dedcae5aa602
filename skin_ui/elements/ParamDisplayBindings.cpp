// The viewer configuration attributes of the parameter displays and controls, with their
// published zoom, offset, positions count, orientation, display position and pushed flag, and
// the shared step of the parameter controls with their published position.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/KindAttributeReaders.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/PropertyPublication.h"
#include "skin_ui/SkinUINames.h"
#include "core/CCharString.h"
#include "core/NamedAttributesFunctions.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/ICurveViewer.h"
#include "widgets/controls/IParamViewer.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/controls/ISurfaceViewer.h"
#include "widgets/exposure/PropertyRow.h"
#include "widgets/exposure/PropertyRows.h"
#include "widgets/gui/CPushableWidgetState.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using Core::CCharString;
using DataModel::Controls::CParamControl;
using DataModel::Controls::ICurveViewer;
using DataModel::Controls::IParamViewer;
using DataModel::Controls::IParamViewerConfig;
using DataModel::GUIWidgets::CPushableWidgetState;
namespace Attribute = UINames::Attribute;
namespace Exposure = DataModel::Exposure;
namespace Rows = DataModel::Exposure::Rows;

CCharString Join(const char* prefix, const char* name)
{
    CCharString text(prefix != nullptr ? prefix : "");
    text.Append(name);
    return text;
}

// Publishes a row of target under id + "." + prefix + the row's suffix; nothing (true)
// without a non-empty id or when the skin does not ask for the name.
template <class Target, class T, class Stored>
bool PublishRow(CSkinUIElementsHandler& handler, IConstNamedAttributes const& attributes, const char* prefix,
                Target& target, Exposure::TPropertyRow<Target, T, Stored> const& row,
                Exposure::SRowRange const* range = nullptr)
{
    const char* id = attributes.GetValue(Attribute::kId);
    if (id == nullptr || id[0] == '\0')
        return true;
    return SkinEngine::PublishRow(handler, id, prefix, row, target, range);
}

} // namespace

bool CSkinUIElementsHandler::ApplyViewerConfigAttributes(IParamViewerConfig& config,
                                                         IConstNamedAttributes const& attributes, const char* prefix)
{
    auto read = [prefix](const char* name) { return Join(prefix, name); };

    const int positions = Containers::GetIntAttribute(attributes, read(Attribute::kPositionsCount).GetString(), -1);
    if (positions != -1)
        config.SetPositionsCount(positions);
    config.SetResponseCurve(ReadResponseCurveAttribute(attributes, read(Attribute::kResponseCurve).GetString()));
    bool result = m_modelFactory.ApplyReverseAttribute(config, attributes, prefix);
    config.SetZoom(Containers::GetFloatAttribute(attributes, read(Attribute::kZoom).GetString(), 1.0f));
    config.SetZoomOffset(Containers::GetFloatAttribute(attributes, read(Attribute::kOffset).GetString(), 0.0f));
    config.SetZoomPositions(
        !Containers::AttributeEquals(attributes, read(Attribute::kZoomPositions).GetString(), UINames::Value::kFalse));
    config.SetLogScale(
        Containers::AttributeEquals(attributes, read(Attribute::kScale).GetString(), UINames::Value::kLog));

    // Every publication runs, also after a failed one.
    result = PublishRow(*this, attributes, prefix, config, Rows::kPositionsCount) && result;
    const Exposure::SRowRange zoomRange{
        1.0f, Containers::GetFloatAttribute(attributes, read(Attribute::kMaxZoom).GetString(), 10.0f)};
    result = PublishRow(*this, attributes, prefix, config, Rows::kZoom, &zoomRange) && result;
    result = PublishRow(*this, attributes, prefix, config, Rows::kZoomOffset) && result;
    return result;
}

bool CSkinUIElementsHandler::ApplySurfaceViewerAttributes(DataModel::Controls::ISurfaceViewer& viewer,
                                                          IConstNamedAttributes const& attributes, const char* prefix)
{
    bool result =
        ApplyViewerConfigAttributes(viewer.GetXConfig(), attributes, Join(prefix, UINames::Prefix::kX).GetString());
    result =
        ApplyViewerConfigAttributes(viewer.GetYConfig(), attributes, Join(prefix, UINames::Prefix::kY).GetString()) &&
        result;
    return ApplyViewerConfigAttributes(viewer.GetZConfig(), attributes,
                                       Join(prefix, UINames::Prefix::kZ).GetString()) &&
           result;
}

bool CSkinUIElementsHandler::ApplyCurveViewerAttributes(ICurveViewer& viewer, IConstNamedAttributes const& attributes,
                                                        const char* prefix)
{
    bool result =
        ApplyViewerConfigAttributes(viewer.GetXConfig(), attributes, Join(prefix, UINames::Prefix::kX).GetString());
    result =
        ApplyViewerConfigAttributes(viewer.GetYConfig(), attributes, Join(prefix, UINames::Prefix::kY).GetString()) &&
        result;
    // Both curves of a two-curve element share the element's one orientation.
    viewer.SetVertical(Containers::AttributeEquals(attributes, Attribute::kOrientation, UINames::Value::kVertical));
    return PublishRow(*this, attributes, prefix, viewer, Rows::kOrientation) && result;
}

bool CSkinUIElementsHandler::ApplyParamViewerAttributes(IParamViewer& viewer, IConstNamedAttributes const& attributes)
{
    const bool result = ApplyViewerConfigAttributes(viewer, attributes, nullptr);
    // The display position, read-only, with the edit gestures of the viewed parameter.
    return PublishRow(*this, attributes, nullptr, viewer, Rows::kViewerValue) && result;
}

bool CSkinUIElementsHandler::PublishPushedState(CPushableWidgetState& state, IConstNamedAttributes const& attributes)
{
    // Offered read-only: the setter is carried but never reached through the model.
    return PublishRow(*this, attributes, nullptr, state, Rows::kPushed);
}

bool CSkinUIElementsHandler::ApplyParamControlAttributes(CParamControl& control,
                                                         IConstNamedAttributes const& attributes, const char* prefix)
{
    bool result = ApplyViewerConfigAttributes(control, attributes, prefix);
    control.SetFineRatio(Containers::GetIntAttribute(attributes, Join(prefix, Attribute::kFineRatio).GetString(), 10));
    result = PublishParamControlValue(control, attributes, prefix) && result;
    m_skinUI->RegisterCaptureObject(&control);
    return result;
}

bool CSkinUIElementsHandler::PublishParamControlValue(CParamControl& control, IConstNamedAttributes const& attributes,
                                                      const char* prefix)
{
    // The display position, not the parameter's value: writing it moves the control, which
    // writes the parameter; the gestures are the control's.
    return PublishRow(*this, attributes, prefix, control, Rows::kControlValue);
}

} // namespace Orvex::SkinEngine
