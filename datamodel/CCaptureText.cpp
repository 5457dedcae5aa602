#include "datamodel/CCaptureText.h"

#include "core/CCapture.h"

namespace Orvex::DataModel {

CCaptureText::CCaptureText(char const* initialText) : text(initialText) {}

CCaptureText::~CCaptureText() = default;

void CCaptureText::SetValue(char const* value)
{
    // The new text may point into the current buffer: copy it out first.
    Core::CCharString copy(value);
    text = copy;
    valueChangedEvent.Notify();
}

void CCaptureText::BeginCapture() { Core::CCapture::Change(captured, true, beginCaptureEvent); }

void CCaptureText::EndCapture() { Core::CCapture::Change(captured, false, endCaptureEvent); }

} // namespace Orvex::DataModel
