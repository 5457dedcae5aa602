#pragma once

namespace Orvex::Core {

/// A command that returns a result.
template <class R>
class TIReturnCommand
{
public:
    virtual R Execute() = 0;
    virtual ~TIReturnCommand() = default;
};

} // namespace Orvex::Core
