#include "datamodel/CCaptureString.h"

#include "core/CCapture.h"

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

void CCaptureString::BeginCapture() { Core::CCapture::Change(captured, true, beginCaptureEvent); }

void CCaptureString::EndCapture() { Core::CCapture::Change(captured, false, endCaptureEvent); }

} // namespace Orvex::DataModel::Objects
