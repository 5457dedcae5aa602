#pragma once

#include "core/IConstCapture.h"
#include "core/TIConstValue.h"

namespace Orvex::DataModel {

/// A readable value that also reports the edit gestures made on it.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
};

} // namespace Orvex::DataModel
