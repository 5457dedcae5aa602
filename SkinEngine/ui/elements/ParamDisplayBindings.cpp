// The viewer configuration attributes of the parameter displays and controls, with their
// published zoom, offset, positions count, orientation, display position and pushed flag, and
// the shared step of the parameter controls with their published position.

#include "SkinEngine/ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "SkinEngine/ui/ISkinUI.h"
#include "SkinEngine/ui/SkinUINames.h"
#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/TCaptureValueWrapper.h"
#include "datamodel/TConstCaptureValueWrapper.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/ICurveViewer.h"
#include "widgets/controls/IParamViewer.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/controls/ISurfaceViewer.h"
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
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
namespace Attribute = UINames::Attribute;
namespace Published = UINames::Published;

// Parameter wrapper that reads and writes a property through member functions of Target; the value
// type of getter and setter is the same T.
template <class Target, class T>
using TWrapper = DataModel::TCaptureValueWrapper<Target, IConstParamInfo, CParamInfo, T, T, Core::CEventProvider>;
// The read-only form, which takes a getter and events but no setter.
template <class Target, class T>
using TConstWrapper =
    DataModel::TConstCaptureValueWrapper<Target, IConstParamInfo, CParamInfo, T, Core::CEventProvider>;

// Boolean and enumerated properties print their value names, the others "%.2f".
CParamInfo BooleanInfo(const char* name, bool value, const char* valueNames)
{
    // A boolean is described as a number from 0 to 1, so true becomes 1.0 and picks the second of
    // the value names, which count from 0.
    return CParamInfo(0, 0.0f, 1.0f, value ? 1.0f : 0.0f, name, nullptr, nullptr,
                      new DataModel::Objects::CEnumToText(valueNames, 0), true);
}

// Here type is 1 for an integer and 2 for a float. No text converter is passed, so the
// description's own number format applies.
CParamInfo NumberInfo(int type, float minimum, float maximum, float value, const char* name)
{
    return CParamInfo(type, minimum, maximum, value, name, nullptr, nullptr, nullptr, true);
}

// A null prefix counts as empty. The text is returned by value, so a pointer from GetString on the
// unnamed result is valid only until the end of the full expression; the callers use it as an
// argument within one.
CCharString Join(const char* prefix, const char* name)
{
    CCharString text(prefix != nullptr ? prefix : "");
    text.Append(name);
    return text;
}

// The element's id, or null when it is absent or empty: nothing is published then.
const char* PublishingId(IConstNamedAttributes const& attributes)
{
    const char* id = attributes.GetValue(Attribute::kId);
    return id != nullptr && id[0] != '\0' ? id : nullptr;
}

// id + "." + prefix + suffix with its request mask; false (nothing to publish) without an id
// or when no part of the skin refers to the name.
bool RequestedName(CSkinModelFactory& factory, IConstNamedAttributes const& attributes, const char* prefix,
                   const char* suffix, CCharString& name, int& mask)
{
    const char* id = PublishingId(attributes);
    if (id == nullptr)
        return false;
    // Without an id both outputs stay as they were; with one, name is overwritten even when the
    // mask turns out to be 0. An id "a", prefix "b" and suffix "c" give "a.bc", and a null prefix
    // gives "a.c".
    name = id;
    name.Append(".");
    name.Append(prefix != nullptr ? prefix : "");
    name.Append(suffix);
    // The exposure is asked for the complete name, so each property of an element is requested on
    // its own.
    mask = factory.GetExposure().GetParamRequestMask(name.GetString());
    return mask != 0;
}

// Hands a filled wrapper to the model, which owns it from now on.
template <class Wrapper>
bool AddReadWrite(CSkinModelFactory& factory, CCharString const& name, Wrapper* wrapper, CParamInfo const& info,
                  int mask)
{
    // The description is copied into the wrapper before the model sees it, so the model receives a
    // parameter that is already complete.
    wrapper->GetMutableInfo().CopyFrom(info);
    return factory.GetTargetModel().AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask,
                                             true);
}

// The same steps as AddReadWrite, but the wrapper enters the model as a const parameter. A wrapper
// that has a setter may be passed too; the cast to the const type hides it.
template <class Wrapper>
bool AddReadOnly(CSkinModelFactory& factory, CCharString const& name, Wrapper* wrapper, CParamInfo const& info,
                 int mask)
{
    wrapper->GetMutableInfo().CopyFrom(info);
    return factory.GetTargetModel().AddConstParam(name.GetString(),
                                                  static_cast<ISkinModel::TConstParamWrapper*>(wrapper), mask, true);
}

} // namespace

// Configures one axis from attributes whose names start with prefix, then publishes the properties
// the skin refers to. Publishing has to come last, because the defaults are read back from the
// config. The wrappers keep the address of config, so it must stay alive as long as those
// parameters are used.
bool CSkinUIElementsHandler::ApplyViewerConfigAttributes(IParamViewerConfig& config,
                                                         IConstNamedAttributes const& attributes, const char* prefix)
{
    // Each returned name is a temporary that lives until the end of its statement, long enough for
    // the attribute lookup that uses it.
    auto read = [prefix](const char* name) { return Join(prefix, name); };

    // -1 stands for an absent attribute, so the config then keeps its own count; an explicit "-1"
    // has the same effect.
    const int positions = Containers::GetIntAttribute(attributes, read(Attribute::kPositionsCount).GetString(), -1);
    if (positions != -1)
        config.SetPositionsCount(positions);
    config.SetResponseCurve(ReadResponseCurveAttribute(attributes, read(Attribute::kResponseCurve).GetString()));
    bool result = m_modelFactory.ApplyReverseAttribute(config, attributes, prefix);
    // Unlike the positions count, zoom and offset are written even when their attributes are
    // absent, which puts the config back to zoom 1 and offset 0.
    config.SetZoom(Containers::GetFloatAttribute(attributes, read(Attribute::kZoom).GetString(), 1.0f));
    config.SetZoomOffset(Containers::GetFloatAttribute(attributes, read(Attribute::kOffset).GetString(), 0.0f));
    // The two switches have opposite defaults: zoomed positions are on unless the attribute is
    // "false", the logarithmic scale is off unless it is "log".
    config.SetZoomPositions(
        !Containers::AttributeEquals(attributes, read(Attribute::kZoomPositions).GetString(), UINames::Value::kFalse));
    config.SetLogScale(
        Containers::AttributeEquals(attributes, read(Attribute::kScale).GetString(), UINames::Value::kLog));

    // Shared by the three publications below; they are valid only inside a branch whose
    // RequestedName returned true.
    CCharString name;
    int mask = 0;
    if (RequestedName(m_modelFactory, attributes, prefix, Published::kPositionsCount, name, mask))
    {
        // Writes are truncated and saturated to the int range on the way in.
        auto* wrapper = new TWrapper<IParamViewerConfig, int>(&config, &IParamViewerConfig::GetTotalPositionsCount,
                                                              &IParamViewerConfig::SetPositionsCount, nullptr, nullptr,
                                                              nullptr, nullptr, nullptr);
        // The upper limit is 2^31. The largest int, 2147483647, has no exact float and would round
        // to this same number. The call stands before && result, so an earlier failure does not
        // keep this property from being published, and one refusal is enough to make the whole
        // result false.
        result = AddReadWrite(m_modelFactory, name, wrapper,
                              NumberInfo(1, 0.0f, 2147483648.0f, static_cast<float>(config.GetTotalPositionsCount()),
                                         name.GetString()),
                              mask) &&
                 result;
    }
    // Limits only the range of the published zoom, 1 to 10 without the attribute; the config
    // itself is not told about it.
    const float maxZoom = Containers::GetFloatAttribute(attributes, read(Attribute::kMaxZoom).GetString(), 10.0f);
    if (RequestedName(m_modelFactory, attributes, prefix, Published::kZoom, name, mask))
    {
        // Zoom and offset pass the config's change event to their wrappers, so a change made
        // elsewhere can reach the clients of the parameter. The positions count above is wrapped
        // without an event.
        auto* wrapper =
            new TWrapper<IParamViewerConfig, float>(&config, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom,
                                                    nullptr, nullptr, &config.GetZoomChangedEvent(), nullptr, nullptr);
        result = AddReadWrite(m_modelFactory, name, wrapper,
                              NumberInfo(2, 1.0f, maxZoom, config.GetZoom(), name.GetString()), mask) &&
                 result;
    }
    if (RequestedName(m_modelFactory, attributes, prefix, Published::kOffset, name, mask))
    {
        auto* wrapper = new TWrapper<IParamViewerConfig, float>(&config, &IParamViewerConfig::GetZoomOffset,
                                                                &IParamViewerConfig::SetZoomOffset, nullptr, nullptr,
                                                                &config.GetZoomOffsetChangedEvent(), nullptr, nullptr);
        // The default is the offset the config holds after the attributes were applied, on a range
        // of 0 to 1.
        result = AddReadWrite(m_modelFactory, name, wrapper,
                              NumberInfo(2, 0.0f, 1.0f, config.GetZoomOffset(), name.GetString()), mask) &&
                 result;
    }
    return result;
}

// Configures the three axes one after the other, each with the axis prefix appended to the
// element's own prefix, so their attributes and published names do not collide. A failing axis
// does not stop the next ones; the result is true only if all three succeeded.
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

// Configures the X and Y axes like a surface viewer does, then sets and publishes the orientation.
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
    CCharString name;
    int mask = 0;
    // The orientation attribute is read without the prefix, but its published name carries it. Two
    // curves of one element thus start with the same orientation and still get a parameter each,
    // provided their prefixes differ.
    if (RequestedName(m_modelFactory, attributes, prefix, Published::kOrientation, name, mask))
    {
        auto* wrapper = new TWrapper<ICurveViewer, bool>(&viewer, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical,
                                                         nullptr, nullptr, nullptr, nullptr, nullptr);
        // The full published name also serves as the display name. The value comes from the viewer
        // after SetVertical, so the default matches the attribute.
        result =
            AddReadWrite(m_modelFactory, name, wrapper,
                         BooleanInfo(name.GetString(), viewer.IsVertical(), Published::kOrientationValues), mask) &&
            result;
    }
    return result;
}

// A parameter viewer is its own single config, hence the null prefix: its attributes and published
// names carry none.
bool CSkinUIElementsHandler::ApplyParamViewerAttributes(IParamViewer& viewer, IConstNamedAttributes const& attributes)
{
    bool result = ApplyViewerConfigAttributes(viewer, attributes, nullptr);
    CCharString name;
    int mask = 0;
    if (RequestedName(m_modelFactory, attributes, nullptr, Published::kValue, name, mask))
    {
        // The display position, with the edit gestures of the viewed parameter.
        auto* wrapper = new TConstWrapper<IParamViewer, float>(
            &viewer, &IParamViewer::GetPosition, &viewer.GetPositionChangedEvent(),
            &viewer.GetCapture().GetBeginCaptureEvent(), &viewer.GetCapture().GetEndCaptureEvent());
        // Clients can follow the position, from 0 to 1, but cannot move the viewer through it.
        // PublishParamControlValue publishes the writable counterpart.
        result = AddReadOnly(m_modelFactory, name, wrapper,
                             NumberInfo(2, 0.0f, 1.0f, viewer.GetPosition(), name.GetString()), mask) &&
                 result;
    }
    return result;
}

bool CSkinUIElementsHandler::PublishPushedState(CPushableWidgetState& state, IConstNamedAttributes const& attributes)
{
    CCharString name;
    int mask = 0;
    // No id, or no reference to the name, is a success: true means that nothing went wrong, not
    // that a parameter exists.
    if (!RequestedName(m_modelFactory, attributes, nullptr, Published::kPushed, name, mask))
        return true;
    // Added read-only: the setter is carried but never reached through the model.
    auto* wrapper = new TWrapper<CPushableWidgetState, bool>(&state, &CPushableWidgetState::IsPushed,
                                                             &CPushableWidgetState::SetPushed, nullptr, nullptr,
                                                             &state.GetValueChangedEvent(), nullptr, nullptr);
    // The display name is a fixed text here, not the id-based name that the other properties in
    // this file use.
    return AddReadOnly(m_modelFactory, name, wrapper,
                       BooleanInfo(Published::kPushedName, state.IsPushed(), Published::kPushedValues), mask);
}

// Applies the viewer configuration first and publishes the position afterwards, so the published
// default is the position the control reports once it is configured.
bool CSkinUIElementsHandler::ApplyParamControlAttributes(CParamControl& control,
                                                         IConstNamedAttributes const& attributes, const char* prefix)
{
    bool result = ApplyViewerConfigAttributes(control, attributes, prefix);
    // The fine ratio is 10 when the attribute is absent. It is read with the same prefix as the
    // configuration, so several controls of one element can differ.
    control.SetFineRatio(Containers::GetIntAttribute(attributes, Join(prefix, Attribute::kFineRatio).GetString(), 10));
    result = PublishParamControlValue(control, attributes, prefix) && result;
    // Happens even when an attribute or a publication failed; the control exists either way and is
    // registered with the skin UI.
    m_skinUI->RegisterCaptureObject(&control);
    return result;
}

// Uses the same suffix as ApplyParamViewerAttributes. With a null prefix both produce the same
// name for one id, so an element should go through only one of them.
bool CSkinUIElementsHandler::PublishParamControlValue(CParamControl& control, IConstNamedAttributes const& attributes,
                                                      const char* prefix)
{
    CCharString name;
    int mask = 0;
    if (!RequestedName(m_modelFactory, attributes, prefix, Published::kValue, name, mask))
        return true;
    // The display position, not the parameter's value: writing it moves the control, which
    // writes the parameter; the gestures are the control's.
    auto* wrapper = new TWrapper<CParamControl, float>(
        &control, &DataModel::Controls::CBaseParamViewer::GetPosition, &CParamControl::SetPosition,
        &CParamControl::BeginCapture, &CParamControl::EndCapture, &control.GetPositionChangedEvent(),
        &control.GetCapture().GetBeginCaptureEvent(), &control.GetCapture().GetEndCaptureEvent());
    // Type 2 with a range of 0 to 1 describes the position as a float; the default is where the
    // control stands at this moment. A refusal by the model is returned as false and makes
    // ApplyParamControlAttributes fail.
    return AddReadWrite(m_modelFactory, name, wrapper,
                        NumberInfo(2, 0.0f, 1.0f, control.GetPosition(), name.GetString()), mask);
}

} // namespace Orvex::SkinEngine
