#pragma once

#include "core/TIArgReturnCommand.h"

namespace Orvex::Core {

/// Calls a member function taking one argument and returning a result (the skin reader's
/// element handlers). The object is borrowed and must outlive every execution.
template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>
{
public:
    using TMethod = R (T::*)(A);

    TArgReturnCommand(T* object, TMethod method) : method(method), object(object) {}
    TArgReturnCommand(TArgReturnCommand const&) = default;

    R Execute(A argument) override { return (object->*method)(static_cast<A>(argument)); }

private:
    TMethod method;
    T* object;
};

} // namespace Orvex::Core
