#pragma once

#include "core/IEnable.h"
#include "datamodel/IConstAction.h"

namespace Orvex::DataModel::Objects {

/// An action whose enabled state can be changed.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
};

} // namespace Orvex::DataModel::Objects
