#pragma once

#include "audio/plugin/TIConstCaptureValueFactory.h"

namespace Orvex::Audio::Plugin {

/// A readable value factory for one described output (Info: IConstCurveInfo,
/// IConstStringInfo or IConstSurfaceInfo).
template <class T, class Info>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<T>
{
public:
    /// The output's description, owned by the filter; null until the factory is set up.
    virtual const Info* GetInfo() const = 0;
};

} // namespace Orvex::Audio::Plugin
