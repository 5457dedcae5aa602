#pragma once

#include "datamodel/TICaptureValue.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel {

/// The writable capture object. Each implementation says how it clamps and when it notifies;
/// the gesture begins only when none is open and ends only when one is open.
template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
};

} // namespace Orvex::DataModel
