#pragma once

namespace Orvex::GUI {

class INativeEvent;

/// The native default handling of events: runs the Cocoa implementation of the call.
class IWindowProc
{
public:
    virtual void WindowProc(INativeEvent& event) = 0;
    virtual ~IWindowProc() = default;
};

} // namespace Orvex::GUI
