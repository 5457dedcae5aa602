#pragma once

#include "core/TIArgCommand.h"

namespace Orvex::Core {

/// Calls a const member function taking one argument; the argument is passed on unchanged.
/// The object is borrowed and must outlive every execution. Copyable.
template <class T, class A>
class TConstArgCommand : public virtual TIArgCommand<A>
{
public:
    using TMethod = void (T::*)(A) const;
    using TArgument = A;

    TConstArgCommand(T const* object, TMethod method) : method(method), object(object) {}
    TConstArgCommand(TConstArgCommand const&) = default;

    void Execute(A argument) override { (object->*method)(static_cast<A>(argument)); }

private:
    TMethod method;
    T const* object;
};

} // namespace Orvex::Core
