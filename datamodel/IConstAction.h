#pragma once

#include "core/ICommand.h"
#include "core/IConstEnable.h"
#include "datamodel/IConstActionInfo.h"

namespace Orvex::DataModel::Objects {

/// A named command that runs only while enabled (skin buttons, editor menu commands).
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    /// Key of this interface in dynamic objects, and the word that names the kind in lookup
    /// errors.
    static char const* const InterfaceID;
    static char const* const KindWord;

    virtual IConstActionInfo const& GetInfo() const = 0;
};

} // namespace Orvex::DataModel::Objects
