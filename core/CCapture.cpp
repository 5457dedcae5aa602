/*
 * Runs both transitions through Change, which sets the flag before notifying, so handlers already
 * see the new state through IsCaptured.
 */
#include "core/CCapture.h"

namespace Orvex {
namespace Core {

void CCapture::BeginCapture() { Change(m_captured, true, m_beginCaptureEvent); }

void CCapture::EndCapture() { Change(m_captured, false, m_endCaptureEvent); }

void CCapture::Change(bool& captured, bool capture, const INotify& event)
{
    if (captured == capture)
        return;
    captured = capture;
    event.Notify();
}

} // namespace Core
} // namespace Orvex
