#pragma once

#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"

namespace Orvex::DataModel {

/// The writable form of a capture-object wrapper (used over float parameters).
template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info>
{
};

} // namespace Orvex::DataModel
