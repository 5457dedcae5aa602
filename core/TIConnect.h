#pragma once

namespace Orvex::Core {

/// An object that can be bound to a T.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T& object) = 0;
    virtual ~TIConnect() = default;
};

} // namespace Orvex::Core
