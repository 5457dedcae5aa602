#pragma once

#include "audio/plugin/TIConstCaptureValueFactory.h"
#include "audio/plugin/TIValueFactory.h"
#include "core/ICapture.h"

namespace Orvex::Audio::Plugin {

/// A writable value factory on which edit gestures can be begun and ended.
template <class T>
class TICaptureValueFactory : public virtual TIValueFactory<T>,
                              public virtual TIConstCaptureValueFactory<T>,
                              public virtual Core::ICapture
{
};

} // namespace Orvex::Audio::Plugin
