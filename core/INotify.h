#pragma once

namespace Orvex::Core {

/// Something that can be told to notify its listeners (an event provider, usually).
class INotify
{
public:
    virtual void Notify() const = 0;
    virtual ~INotify() = default;
};

} // namespace Orvex::Core
