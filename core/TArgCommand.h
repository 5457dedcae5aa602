#pragma once

#include "core/TIArgCommand.h"

namespace Orvex::Core {

/// Calls a member function taking one argument; the argument is passed on unchanged.
/// The object is borrowed and must outlive every execution. Copyable.
template <class T, class A>
class TArgCommand : public virtual TIArgCommand<A>
{
public:
    using TMethod = void (T::*)(A);
    using TArgument = A;

    TArgCommand(T* object, TMethod method) : method(method), object(object) {}
    TArgCommand(TArgCommand const&) = default;

    void Execute(A argument) override { (object->*method)(static_cast<A>(argument)); }

private:
    TMethod method;
    T* object;
};

} // namespace Orvex::Core
