#pragma once

namespace Orvex::Core {

/// A command that takes one argument.
template <class A>
class TIArgCommand
{
public:
    virtual void Execute(A argument) = 0;
    virtual ~TIArgCommand() = default;
};

} // namespace Orvex::Core
