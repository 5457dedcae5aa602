#pragma once

namespace Orvex::Core {

/// An object that can detach itself from every provider it listens to.
class IDisconnect
{
public:
    /// Afterwards the object no longer reacts to the objects it was bound to.
    virtual void Disconnect() = 0;
    virtual ~IDisconnect() = default;
};

} // namespace Orvex::Core
