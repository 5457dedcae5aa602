#pragma once

#include "platform/objc/runtime.h"

#include <cstdint>

namespace Orvex::GUI {

/// The Objective-C method call behind an event: its receiver, selector and argument, and the
/// way to run the implementation of a Cocoa class instead of the framework's. Borrows every
/// object it points to.
class INativeEvent
{
public:
    /// Sends the call to the receiver starting the method lookup at cls, with the call's
    /// argument; the method's result as a pointer-sized value (an object, or a BOOL widened), 0
    /// when nothing ran (no selector, no class, a class that does not answer the selector, or a
    /// missing argument).
    virtual std::intptr_t CallDefault(Class cls) = 0;
    virtual id GetReceiver() const = 0;
    virtual SEL GetSelector() const = 0;
    /// The NSEvent argument, or nil.
    virtual id GetNSEvent() const = 0;
    /// The address of the carried rectangle or point, or null.
    virtual void* GetArguments() = 0;
    virtual ~INativeEvent() = default;
};

} // namespace Orvex::GUI
