#pragma once

#include "datamodel/IProxyValueUpdate.h"

namespace Orvex::DataModel {

/// A read-only capture object (of the interface Object) that stands for another one.
template <class Object>
class TIConstCaptureObjectProxy : public virtual Object, public virtual IProxyValueUpdate
{
};

} // namespace Orvex::DataModel
