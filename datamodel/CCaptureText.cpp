#include "datamodel/CCaptureText.h"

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

void CCaptureText::BeginCapture()
{
    if (captured)
        return;
    captured = true;
    beginCaptureEvent.Notify();
}

void CCaptureText::EndCapture()
{
    if (!captured)
        return;
    captured = false;
    endCaptureEvent.Notify();
}

} // namespace Orvex::DataModel
