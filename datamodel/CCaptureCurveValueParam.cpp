/*
 * Evaluates a curve at an x parameter's value on every read, keeping no result, and forwards value
 * changes of either source as its own event. The setters move one shared value listener, along
 * with each source's capture listeners, from the old source to the new one. Each source has its
 * own capture flag, and begin and end events go out only when the combined state changes.
 */
#include "datamodel/CCaptureCurveValueParam.h"

namespace Orvex::DataModel::Objects {

CCaptureCurveValueParam::CCaptureCurveValueParam(TCurve* initialCurve, TParam* initialX)
    : info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, true),
      valueListener(this, &CCaptureCurveValueParam::OnSourceValueChanged),
      descriptionListener(this, &CCaptureCurveValueParam::OnCurveInfoChanged),
      xListeners(this, &CCaptureCurveValueParam::OnXBeginCapture, &CCaptureCurveValueParam::OnXEndCapture),
      curveListeners(this, &CCaptureCurveValueParam::OnCurveBeginCapture, &CCaptureCurveValueParam::OnCurveEndCapture)
{
    SetCurve(initialCurve);
    SetXParam(initialX);
}

// The sources refer to listeners that are members here, so these must be detached before they are
// destroyed.
CCaptureCurveValueParam::~CCaptureCurveValueParam() { Disconnect(); }

void CCaptureCurveValueParam::SetCurve(TCurve* newCurve)
{
    if (curve != nullptr)
    {
        curveListeners.Detach(curve, valueListener);
        curve->GetInfo().GetChangedEvent().Disconnect(&descriptionListener);
    }
    curve = newCurve;
    // The last curve's description stays in info, so GetValue then returns that curve's default.
    if (curve == nullptr)
        return;
    info.CopyFrom(curve->GetInfo().GetYInfo());
    curveListeners.Attach(curve, valueListener);
    curve->GetInfo().GetChangedEvent().ConnectRef(descriptionListener);
}

void CCaptureCurveValueParam::SetXParam(TParam* newX)
{
    xListeners.Detach(xParam, valueListener);
    xParam = newX;
    if (xParam != nullptr)
        xListeners.Attach(xParam, valueListener);
}

void CCaptureCurveValueParam::Disconnect()
{
    SetCurve(nullptr);
    SetXParam(nullptr);
}

float CCaptureCurveValueParam::GetValue() const
{
    if (curve == nullptr || xParam == nullptr)
        return info.GetDefault();
    return curve->GetValue().Evaluate(xParam->GetValue());
}

void CCaptureCurveValueParam::OnSourceValueChanged() { valueChangedEvent.Notify(); }

void CCaptureCurveValueParam::OnCurveInfoChanged()
{
    if (curve != nullptr)
        info.CopyFrom(curve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::BeginSource(bool& flag)
{
    // Read before the flag is set, so a curve gesture starting while x is captured sends no second
    // begin.
    const bool wasCaptured = IsCaptured();
    flag = true;
    if (!wasCaptured)
        beginCaptureEvent.Notify();
}

void CCaptureCurveValueParam::EndSource(bool& flag)
{
    const bool wasCaptured = IsCaptured();
    flag = false;
    // With both sources captured, the first end leaves IsCaptured true and sends nothing; the
    // second one notifies.
    if (wasCaptured && !IsCaptured())
        endCaptureEvent.Notify();
}

void CCaptureCurveValueParam::OnXBeginCapture() { BeginSource(xCaptured); }
void CCaptureCurveValueParam::OnXEndCapture() { EndSource(xCaptured); }
void CCaptureCurveValueParam::OnCurveBeginCapture() { BeginSource(curveCaptured); }
void CCaptureCurveValueParam::OnCurveEndCapture() { EndSource(curveCaptured); }

} // namespace Orvex::DataModel::Objects
