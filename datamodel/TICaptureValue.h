#pragma once

#include "core/ICapture.h"
#include "core/TIValue.h"
#include "datamodel/TIConstCaptureValue.h"

namespace Orvex::DataModel {

/// A writable value on which edit gestures can be begun and ended. Over `char const*` it is
/// a settable, capturable text.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
};

} // namespace Orvex::DataModel
