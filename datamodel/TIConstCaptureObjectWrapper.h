#pragma once

#include "core/IDisconnect.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel {

/// A read-only capture object whose value is taken or computed from other objects it
/// listens to; Disconnect detaches it from them (repeated calls do nothing more).
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<T, Info>
{
};

} // namespace Orvex::DataModel
