/*
 * Gathers what can alter a curve plot, the function and the settings of both axes, into events
 * that a widget can redraw on. The commands connected in the constructor and ConnectCurve do the
 * forwarding. The axis connections last as long as the viewer, while the curve's are moved at each
 * rebinding.
 */
#include "widgets/controls/CCurveViewer.h"

#include <initializer_list>

#include "datamodel/IConstCurveInfo.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Controls {

CCurveViewer::CCurveViewer(TConstCurve& curve)
    : m_curve(&curve), m_xConfig(curve.GetInfo().GetXInfo()), m_yConfig(curve.GetInfo().GetYInfo()),
      m_valueCommand(this, &Core::IUpdate::Update), m_beginCommand(this, &CCurveViewer::OnBeginCapture),
      m_endCommand(this, &CCurveViewer::OnEndCapture), m_configCommand(this, &CCurveViewer::OnConfigChanged),
      m_zoomCommand(this, &CCurveViewer::OnZoomChanged)
{
    // Both axes share the two commands, so listeners aren't told which axis changed.
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig})
    {
        config->GetConfigChangedEvent().ConnectRef(m_configCommand);
        config->GetZoomChangedEvent().ConnectRef(m_zoomCommand);
    }
    ConnectCurve(curve);
}

CCurveViewer::~CCurveViewer()
{
    DisconnectCurve();
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig})
    {
        config->GetConfigChangedEvent().Disconnect(&m_configCommand);
        config->GetZoomChangedEvent().Disconnect(&m_zoomCommand);
    }
}

void CCurveViewer::DisconnectCurve()
{
    m_curve->GetValueChangedEvent().Disconnect(&m_valueCommand);
    m_curve->GetBeginCaptureEvent().Disconnect(&m_beginCommand);
    m_curve->GetEndCaptureEvent().Disconnect(&m_endCommand);
}

void CCurveViewer::ConnectCurve(TConstCurve& curve)
{
    DisconnectCurve();
    m_curve = &curve;
    m_curve->GetValueChangedEvent().ConnectRef(m_valueCommand);
    m_curve->GetBeginCaptureEvent().ConnectRef(m_beginCommand);
    m_curve->GetEndCaptureEvent().ConnectRef(m_endCommand);
    // Each SetParamInfo fires config-changed and so reaches OnConfigChanged, which means a
    // rebinding notifies changed three times. During the first, the y axis still refers to the old
    // curve's description, so that curve must still exist.
    m_xConfig.SetParamInfo(curve.GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(curve.GetInfo().GetYInfo());
    m_changedEvent.Notify();
}

void CCurveViewer::Update() { m_changedEvent.Notify(); }

void CCurveViewer::OnConfigChanged()
{
    m_displayChangedEvent.Notify();
    m_changedEvent.Notify();
}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    OnConfigChanged();
}

float CCurveViewer::GetCurvePositionAt(float xPosition, bool clamp) const
{
    // With linear, continuous, unzoomed axes, x over 0 to 10 and y over 0 to 100, position 0.5
    // evaluates the curve at 5, and a result of 25 gives 0.25.
    const float x = m_xConfig.PositionToValue(xPosition);
    const float y = m_curve->GetValue().Evaluate(x);
    return m_yConfig.ValueToPosition(y, clamp);
}

void CCurveViewer::ResetPositionsCounts()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
}

} // namespace Orvex::DataModel::Controls
