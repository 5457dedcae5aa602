#pragma once

#include "core/IRefreshTime.h"
#include "datamodel/TIConstCaptureObjectProxy.h"

namespace Orvex::DataModel {

/// A read-only proxy (of the capture-object interface Object) that reports its source's
/// changes on the ticks of a timer, with the tick period as its refresh time.
template <class Object>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<Object>,
                                       public virtual Core::IRefreshTime
{
};

} // namespace Orvex::DataModel
