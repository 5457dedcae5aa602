/*
 * Keeps a cached position in step with the bound parameter. A value change, or a configuration
 * change such as a new range or zoom, runs UpdatePosition, which maps the value again and notifies
 * only when the result moved. SetParam and ReleaseParam swap the parameter, and m_listening
 * records whether the three commands are connected to it.
 */
#include "widgets/controls/CBaseParamViewer.h"

#include <cmath>

namespace Orvex::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(TConstParam& param, EParamBinding binding)
    : CParamViewerConfig(param.GetInfo(), binding), m_param(&param), m_valueCommand(this, &Core::IUpdate::Update),
      m_beginCommand(&m_paramCapture, &Core::CCapture::BeginCapture),
      m_endCommand(&m_paramCapture, &Core::CCapture::EndCapture),
      m_configCommand(this, &CBaseParamViewer::UpdatePosition)
{
    // Connected even when unbound, so a display setting still moves the position.
    GetConfigChangedEvent().ConnectRef(m_configCommand);
    if (binding == EParamBinding::kListening)
        SetParam(param);
    else
        UpdatePosition();
}

CBaseParamViewer::~CBaseParamViewer()
{
    StopListening();
    GetConfigChangedEvent().Disconnect(&m_configCommand);
}

void CBaseParamViewer::SetParam(TConstParam& param)
{
    StopListening();
    m_param = &param;
    m_param->GetValueChangedEvent().ConnectRef(m_valueCommand);
    m_param->GetBeginCaptureEvent().ConnectRef(m_beginCommand);
    m_param->GetEndCaptureEvent().ConnectRef(m_endCommand);
    m_listening = true;
    // m_param must already be the new parameter here: SetParamInfo fires config-changed, which
    // runs UpdatePosition before this call returns.
    SetParamInfo(param.GetInfo());
    UpdatePosition();
}

void CBaseParamViewer::ReleaseParam(TConstParam& rest)
{
    StopListening();
    m_param = &rest;
    ReleaseParamInfo(rest.GetInfo());
}

void CBaseParamViewer::StopListening()
{
    if (!m_listening)
        return;
    m_param->GetValueChangedEvent().Disconnect(&m_valueCommand);
    m_param->GetBeginCaptureEvent().Disconnect(&m_beginCommand);
    m_param->GetEndCaptureEvent().Disconnect(&m_endCommand);
    m_listening = false;
}

void CBaseParamViewer::UpdatePosition()
{
    // Clamped, so a value that zoom moves out of view rests at 0 or 1.
    const float position = ValueToPosition(m_param->GetValue(), true);
    if (position == m_position || std::isnan(position))
        return;
    m_position = position;
    m_positionChangedEvent.Notify();
}

void CBaseParamViewer::Update() { UpdatePosition(); }

} // namespace Orvex::DataModel::Controls
