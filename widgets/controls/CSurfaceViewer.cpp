/*
 * Ties a surface object to three axis configurations and relays their events as the viewer's own.
 * Command members carry each notification to a handler; those on the configurations stay connected
 * for the viewer's lifetime, while those on the surface move with each rebinding. A position
 * lookup runs through the x and y configurations, the surface function and then the z
 * configuration.
 */
#include "widgets/controls/CSurfaceViewer.h"

#include <initializer_list>

#include "datamodel/IConstSurfaceInfo.h"
#include "math/IBinaryFunction.h"

namespace Orvex::DataModel::Controls {

CSurfaceViewer::CSurfaceViewer(TConstSurface& surface)
    : m_surface(&surface), m_xConfig(surface.GetInfo().GetXInfo()), m_yConfig(surface.GetInfo().GetYInfo()),
      m_zConfig(surface.GetInfo().GetZInfo()), m_valueCommand(this, &Core::IUpdate::Update),
      m_beginCommand(this, &CSurfaceViewer::OnBeginCapture), m_endCommand(this, &CSurfaceViewer::OnEndCapture),
      m_configCommand(this, &CSurfaceViewer::OnConfigChanged), m_zoomCommand(this, &CSurfaceViewer::OnZoomChanged)
{
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig, &m_zConfig})
    {
        config->GetConfigChangedEvent().ConnectRef(m_configCommand);
        config->GetZoomChangedEvent().ConnectRef(m_zoomCommand);
    }
    ConnectSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
    // The commands are declared after the configurations and so destroyed before them;
    // disconnecting first leaves no provider referring to a dead command.
    DisconnectSurface();
    for (CParamViewerConfig* config : {&m_xConfig, &m_yConfig, &m_zConfig})
    {
        config->GetConfigChangedEvent().Disconnect(&m_configCommand);
        config->GetZoomChangedEvent().Disconnect(&m_zoomCommand);
    }
}

void CSurfaceViewer::DisconnectSurface()
{
    m_surface->GetValueChangedEvent().Disconnect(&m_valueCommand);
    m_surface->GetBeginCaptureEvent().Disconnect(&m_beginCommand);
    m_surface->GetEndCaptureEvent().Disconnect(&m_endCommand);
}

void CSurfaceViewer::ConnectSurface(TConstSurface& surface)
{
    DisconnectSurface();
    m_surface = &surface;
    m_surface->GetValueChangedEvent().ConnectRef(m_valueCommand);
    m_surface->GetBeginCaptureEvent().ConnectRef(m_beginCommand);
    m_surface->GetEndCaptureEvent().ConnectRef(m_endCommand);
    // Comes after m_surface is switched, so listeners reached through OnConfigChanged already read
    // the new surface. While x notifies, y and z still hold their previous descriptions.
    m_xConfig.SetParamInfo(surface.GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(surface.GetInfo().GetYInfo());
    m_zConfig.SetParamInfo(surface.GetInfo().GetZInfo());
}

void CSurfaceViewer::Update() { m_changedEvent.Notify(); }

void CSurfaceViewer::OnConfigChanged()
{
    m_displayChangedEvent.Notify();
    m_changedEvent.Notify();
}

float CSurfaceViewer::GetSurfacePositionAt(float xPosition, float yPosition, bool clamp) const
{
    const float x = m_xConfig.PositionToValue(xPosition);
    const float y = m_yConfig.PositionToValue(yPosition);
    const float z = m_surface->GetValue().Evaluate(x, y);
    // The clamp flag limits only this result; xPosition and yPosition are mapped unclamped.
    return m_zConfig.ValueToPosition(z, clamp);
}

void CSurfaceViewer::ResetPositionsCounts()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
    m_zConfig.ResetPositionsCount();
}

} // namespace Orvex::DataModel::Controls
