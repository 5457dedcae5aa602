#pragma once

#include "datamodel/IProxyValueUpdate.h"

namespace Orvex::DataModel {

/// A writable capture object (of the interface Object) that stands for another one.
template <class Object>
class TICaptureObjectProxy : public virtual Object, public virtual IProxyValueUpdate
{
};

} // namespace Orvex::DataModel
