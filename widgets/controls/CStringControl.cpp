/*
 * Keeps a writable pointer beside the base viewer's binding, so Connect has to move both to the
 * same string.
 */
#include "widgets/controls/CStringControl.h"

namespace Orvex::DataModel::Controls {

CStringControl::CStringControl(TString& string) : CBaseStringViewer(string), m_writableString(&string)
{
    SetString(string);
}

CStringControl::~CStringControl() = default;

void CStringControl::Connect(TString& string)
{
    m_writableString = &string;
    SetString(string);
}

void CStringControl::SetValue(char const* text) { m_writableString->SetValue(text); }

void CStringControl::BeginCapture()
{
    if (m_captured)
        return;
    // Set before the notifications, so a listener that calls BeginCapture again stops at the guard
    // instead of opening a second gesture.
    m_captured = true;
    m_beginCaptureEvent.Notify();
    m_writableString->BeginCapture();
}

void CStringControl::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_endCaptureEvent.Notify();
    m_writableString->EndCapture();
}

} // namespace Orvex::DataModel::Controls
