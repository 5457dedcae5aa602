#pragma once

#include "audio/plugin/TICaptureValueFactory.h"
#include "audio/plugin/TIConstCaptureObjectFactory.h"

namespace Orvex::Audio::Plugin {

/// The writable form of TIConstCaptureObjectFactory.
template <class T, class Info>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<T, Info>,
                               public virtual TICaptureValueFactory<T>
{
};

} // namespace Orvex::Audio::Plugin
