/*
 * Keeps a parameter's value as text and notifies m_textChangedEvent only when that text differs
 * from the last one. SetParam connects to the parameter's value, capture and info events, and
 * StopListening disconnects the same four. m_listening records whether they are connected, which
 * makes a repeated StopListening harmless.
 */
#include "widgets/controls/CBaseParamTextViewer.h"

#include <cstring>

#include "core/IEventProvider.h"
#include "datamodel/IConstParamInfo.h"

namespace Orvex::DataModel::Controls {

CBaseParamTextViewer::CBaseParamTextViewer(TConstParam& param, EParamBinding binding)
    : m_converter("%.1f", false, "{text_value} {unit}"), m_param(&param), m_updateCommand(this, &Core::IUpdate::Update),
      m_beginCommand(this, &CBaseParamTextViewer::OnBeginCapture),
      m_endCommand(this, &CBaseParamTextViewer::OnEndCapture), m_infoCommand(this, &CBaseParamTextViewer::OnInfoChanged)
{
    // Any other binding builds the text once from the parameter and connects to none of its
    // events.
    if (binding == EParamBinding::kListening)
    {
        SetParam(param);
    }
    else
    {
        m_converter.SetParamInfo(param.GetInfo());
        Update();
    }
    const int type = param.GetInfo().GetType();
    if (type == 0 || type == 1 || type == 3)
        m_converter.SetValueFormat("%.0f");
    m_converter.GetChangedEvent().ConnectRef(m_updateCommand);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    // The commands are members, connected by reference, so they are disconnected before they are
    // destroyed.
    m_converter.GetChangedEvent().Disconnect(&m_updateCommand);
    StopListening();
}

void CBaseParamTextViewer::SetParam(TConstParam& param)
{
    // Must run while m_param still points to the old parameter, whose events are disconnected
    // through it.
    StopListening();
    m_param = &param;
    m_param->GetValueChangedEvent().ConnectRef(m_updateCommand);
    m_param->GetBeginCaptureEvent().ConnectRef(m_beginCommand);
    m_param->GetEndCaptureEvent().ConnectRef(m_endCommand);
    m_param->GetInfo().GetChangedEvent().ConnectRef(m_infoCommand);
    m_listening = true;
    m_converter.SetParamInfo(m_param->GetInfo());
    Update();
}

void CBaseParamTextViewer::ReleaseParam(TConstParam& rest)
{
    StopListening();
    m_param = &rest;
}

void CBaseParamTextViewer::StopListening()
{
    if (!m_listening)
        return;
    m_param->GetValueChangedEvent().Disconnect(&m_updateCommand);
    m_param->GetBeginCaptureEvent().Disconnect(&m_beginCommand);
    m_param->GetEndCaptureEvent().Disconnect(&m_endCommand);
    m_param->GetInfo().GetChangedEvent().Disconnect(&m_infoCommand);
    m_listening = false;
}

void CBaseParamTextViewer::Update()
{
    char* text = nullptr;
    m_converter.ValueToText(m_param->GetValue(), &text);
    // An unchanged text is freed here; a new one is handed to m_text.
    if (std::strcmp(text, m_text.GetString()) == 0)
    {
        delete[] text;
        return;
    }
    m_text.Attach(text);
    m_textChangedEvent.Notify();
}

void CBaseParamTextViewer::OnInfoChanged()
{
    m_converter.SetParamInfo(m_param->GetInfo());
    Update();
}

} // namespace Orvex::DataModel::Controls
