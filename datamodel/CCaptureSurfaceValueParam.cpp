/*
 * Reads a surface at the point given by two parameters and passes on its sources' events as its
 * own. SetSurface and SetParam move the listeners from the old source to the new one; a value
 * change in any source then arrives at OnSourceValueChanged, and gestures arrive at BeginSource
 * and EndSource, which merge three flags into one gesture. GetValue stores nothing and evaluates
 * the surface on each call.
 */
#include "datamodel/CCaptureSurfaceValueParam.h"

namespace Orvex::DataModel::Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(TSurface* initialSurface, TParam* initialX, TParam* initialY)
    : info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, true),
      valueListener(this, &CCaptureSurfaceValueParam::OnSourceValueChanged),
      descriptionListener(this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged),
      xListeners(this, &CCaptureSurfaceValueParam::OnXBeginCapture, &CCaptureSurfaceValueParam::OnXEndCapture),
      yListeners(this, &CCaptureSurfaceValueParam::OnYBeginCapture, &CCaptureSurfaceValueParam::OnYEndCapture),
      surfaceListeners(this, &CCaptureSurfaceValueParam::OnSurfaceBeginCapture,
                       &CCaptureSurfaceValueParam::OnSurfaceEndCapture)
{
    // The setters use the listener members, so they can run only here, once those are constructed.
    SetSurface(initialSurface);
    SetXParam(initialX);
    SetYParam(initialY);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam() { Disconnect(); }

void CCaptureSurfaceValueParam::SetSurface(TSurface* newSurface)
{
    if (surface != nullptr)
    {
        surfaceListeners.Detach(surface, valueListener);
        surface->GetInfo().GetChangedEvent().Disconnect(&descriptionListener);
    }
    surface = newSurface;
    if (surface == nullptr)
        return;
    info.CopyFrom(surface->GetInfo().GetZInfo());
    surfaceListeners.Attach(surface, valueListener);
    surface->GetInfo().GetChangedEvent().ConnectRef(descriptionListener);
}

// With x and y both on P, SetXParam(Q) detaches P, reconnects valueListener to P for y and then
// attaches to Q. The gesture listeners exist per axis, so y's stay on P untouched.
void CCaptureSurfaceValueParam::SetParam(TParam*& param, TParam* other,
                                         TValueParamSourceListeners<CCaptureSurfaceValueParam>& listeners,
                                         TParam* newParam)
{
    listeners.Detach(param, valueListener);
    // Disconnecting drops every entry of the shared value listener: when x and y are one
    // parameter, the other axis would stop hearing it.
    if (param != nullptr && param == other)
        param->GetValueChangedEvent().ConnectRef(valueListener);
    param = newParam;
    if (param != nullptr)
        listeners.Attach(param, valueListener);
}

void CCaptureSurfaceValueParam::SetXParam(TParam* newX) { SetParam(xParam, yParam, xListeners, newX); }

void CCaptureSurfaceValueParam::SetYParam(TParam* newY) { SetParam(yParam, xParam, yListeners, newY); }

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSurface(nullptr);
    SetXParam(nullptr);
    // When x and y are one parameter, the call above put valueListener back for y; xParam is null
    // by now, so this call removes it for good.
    SetYParam(nullptr);
}

float CCaptureSurfaceValueParam::GetValue() const
{
    if (surface == nullptr || xParam == nullptr || yParam == nullptr)
        return info.GetDefault();
    return surface->GetValue().Evaluate(xParam->GetValue(), yParam->GetValue());
}

void CCaptureSurfaceValueParam::OnSourceValueChanged() { valueChangedEvent.Notify(); }

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged()
{
    if (surface != nullptr)
        info.CopyFrom(surface->GetInfo().GetZInfo());
}

// Example: x begins and notifies, y begins silently, x ends silently because yCaptured still
// holds, and y ends and notifies.
void CCaptureSurfaceValueParam::BeginSource(bool& flag)
{
    const bool wasCaptured = IsCaptured();
    flag = true;
    if (!wasCaptured)
        beginCaptureEvent.Notify();
}

void CCaptureSurfaceValueParam::EndSource(bool& flag)
{
    // Read before the flag is cleared: an end with no gesture running stays silent.
    const bool wasCaptured = IsCaptured();
    flag = false;
    if (wasCaptured && !IsCaptured())
        endCaptureEvent.Notify();
}

void CCaptureSurfaceValueParam::OnXBeginCapture() { BeginSource(xCaptured); }
void CCaptureSurfaceValueParam::OnXEndCapture() { EndSource(xCaptured); }
void CCaptureSurfaceValueParam::OnYBeginCapture() { BeginSource(yCaptured); }
void CCaptureSurfaceValueParam::OnYEndCapture() { EndSource(yCaptured); }
void CCaptureSurfaceValueParam::OnSurfaceBeginCapture() { BeginSource(surfaceCaptured); }
void CCaptureSurfaceValueParam::OnSurfaceEndCapture() { EndSource(surfaceCaptured); }

} // namespace Orvex::DataModel::Objects
