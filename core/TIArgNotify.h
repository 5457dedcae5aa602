#pragma once

namespace Orvex::Core {

/// Something that can be told to notify its listeners with a value.
template <class T>
class TIArgNotify
{
public:
    virtual void Notify(T value) const = 0;
    virtual ~TIArgNotify() = default;
};

} // namespace Orvex::Core
