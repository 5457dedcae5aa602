#include "datamodel/CCaptureString.h"

#include <cstring>

namespace Orvex::DataModel::Objects {

CCaptureString::CCaptureString() : CConstCaptureString(nullptr) {}

void CCaptureString::SetValue(char const* value)
{
    if (std::strcmp(value != nullptr ? value : "", text.GetString()) == 0)
        return;
    StoreText(value);
    valueChangedEvent.Notify();
}

void CCaptureString::StoreText(char const* value)
{
    // The new text may point into the current buffer (a tail of it): copy it out first.
    Core::CCharString copy(value);
    text = copy;
}

void CCaptureString::BeginCapture()
{
    if (captured)
        return;
    captured = true;
    beginCaptureEvent.Notify();
}

void CCaptureString::EndCapture()
{
    if (!captured)
        return;
    captured = false;
    endCaptureEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
