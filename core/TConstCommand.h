#pragma once

#include "core/ICommand.h"

namespace Orvex::Core {

/// Calls a const member function of an object (for example Notify of a provider, to forward
/// one event to another). The object is borrowed and must outlive every execution.
template <class T>
class TConstCommand : public virtual ICommand
{
public:
    using TMethod = void (T::*)() const;

    TConstCommand(T const* object, TMethod method) : method(method), object(object) {}
    TConstCommand(TConstCommand const&) = default;

    void Execute() override { (object->*method)(); }

private:
    TMethod method;
    T const* object;
};

} // namespace Orvex::Core
