#pragma once

#include "core/ICommand.h"

namespace Orvex::Core {

/// Calls a member function of an object; virtual members dispatch on the object's dynamic
/// type. The object is borrowed and must outlive every execution.
template <class T>
class TCommand : public virtual ICommand
{
public:
    using TMethod = void (T::*)();

    TCommand(T* object, TMethod method) : method(method), object(object) {}
    TCommand(TCommand const&) = default;

    void Execute() override { (object->*method)(); }

private:
    TMethod method;
    T* object;
};

} // namespace Orvex::Core
