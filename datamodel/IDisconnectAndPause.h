#pragma once

#include "core/IDisconnect.h"

namespace Orvex::DataModel {

/// An object that listens to others and can be detached from them or paused.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    /// While paused, changes of the ends are not passed on.
    virtual void SetPaused(bool paused) = 0;
};

} // namespace Orvex::DataModel
