#pragma once

#include "audio/plugin/TIConstValueFactory.h"
#include "core/IConstCapture.h"

namespace Orvex::Audio::Plugin {

/// A readable value factory that also reports edit gestures.
template <class T>
class TIConstCaptureValueFactory : public virtual TIConstValueFactory<T>, public virtual Core::IConstCapture
{
};

} // namespace Orvex::Audio::Plugin
