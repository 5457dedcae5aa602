#pragma once

#include "datamodel/TICaptureObjectProxy.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"

namespace Orvex::DataModel {

/// The writable timer proxy: ConstObject is the read-only, Object the writable capture-object
/// interface of the same kind.
template <class ConstObject, class Object>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<ConstObject>,
                                  public virtual TICaptureObjectProxy<Object>
{
};

} // namespace Orvex::DataModel
