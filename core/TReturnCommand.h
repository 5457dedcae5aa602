#pragma once

#include "core/TIReturnCommand.h"

namespace Orvex::Core {

/// Calls a member function that returns a result and hands the result back unchanged.
/// The object is borrowed and must outlive every execution.
template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R>
{
public:
    using TMethod = R (T::*)();

    TReturnCommand(T* object, TMethod method) : method(method), object(object) {}
    TReturnCommand(TReturnCommand const&) = default;

    R Execute() override { return (object->*method)(); }

private:
    TMethod method;
    T* object;
};

} // namespace Orvex::Core
