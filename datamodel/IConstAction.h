#pragma once

#include "core/ICommand.h"
#include "core/IConstEnable.h"
#include "datamodel/IConstActionInfo.h"

namespace Orvex::DataModel::Objects {

/// A named command that runs only while enabled (skin buttons, editor menu commands).
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    virtual IConstActionInfo const& GetInfo() const = 0;
};

} // namespace Orvex::DataModel::Objects
