#pragma once

namespace Orvex::Core {

/// An object that can be bound to a T.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T& object) = 0;
    /// Leaves the object it is bound to; rest is what it refers to afterwards. By default a
    /// Connect(rest); a target that listens to its object overrides it to stop listening,
    /// keeping rest as a reference it does not listen to.
    virtual void Release(T& rest) { Connect(rest); }
    virtual ~TIConnect() = default;
};

} // namespace Orvex::Core
