#pragma once

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "datamodel/TValueParamSourceListeners.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

/// A read-only float parameter whose value is a curve read at another parameter's value:
/// f(x). Its description follows the curve's y axis; it is captured while either source is.
/// Both sources are borrowed and may be null. Used on one thread; takes no lock.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    using TCurve = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using TParam = TIConstCaptureObject<float, IConstParamInfo>;

    /// Stores both, then SetCurve and SetXParam.
    CCaptureCurveValueParam(TCurve* curve, TParam* xParam);
    CCaptureCurveValueParam(CCaptureCurveValueParam const&) = delete;
    CCaptureCurveValueParam& operator=(CCaptureCurveValueParam const&) = delete;
    /// Detaches from both sources first.
    ~CCaptureCurveValueParam() override;

    // Sources. Neither setter notifies.
    /// Moves the listeners to the new curve and copies its y-axis description.
    void SetCurve(TCurve* curve);
    void SetXParam(TParam* xParam);
    /// SetCurve(null), then SetXParam(null).
    void Disconnect() override;

    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }
    /// The curve at the x parameter's value, neither clamped; the description's default
    /// when a source is missing.
    float GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return xCaptured || curveCaptured; }

private:
    void OnSourceValueChanged();
    void OnCurveInfoChanged();
    void OnXBeginCapture();
    void OnXEndCapture();
    void OnCurveBeginCapture();
    void OnCurveEndCapture();
    void BeginSource(bool& flag);
    void EndSource(bool& flag);

    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    TCurve* curve = nullptr;
    TParam* xParam = nullptr;
    CParamInfo info;
    bool xCaptured = false;
    bool curveCaptured = false;
    Core::TCommand<CCaptureCurveValueParam> valueListener;
    Core::TCommand<CCaptureCurveValueParam> descriptionListener;
    TValueParamSourceListeners<CCaptureCurveValueParam> xListeners;
    TValueParamSourceListeners<CCaptureCurveValueParam> curveListeners;
};

} // namespace Orvex::DataModel::Objects
