#pragma once

#include "audio/plugin/TIConstValueFactory.h"

namespace Orvex::Audio::Plugin {

/// A value factory that can also be written; the value is copied in.
template <class T>
class TIValueFactory : public virtual TIConstValueFactory<T>
{
public:
    virtual void SetValue(T value) = 0;
};

} // namespace Orvex::Audio::Plugin
