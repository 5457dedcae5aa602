#include "core/CCapture.h"

namespace Orvex {
namespace Core {

void CCapture::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    m_beginCaptureEvent.Notify();
}

void CCapture::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_endCaptureEvent.Notify();
}

} // namespace Core
} // namespace Orvex
