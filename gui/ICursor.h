#pragma once

namespace Orvex::GUI {

/// The handle through which a widget holds the mouse cursor shown over it.
class ICursor
{
public:
    /// The native cursor (an NSCursor), or null.
    virtual void* GetNativeCursor() = 0;
    virtual void const* GetNativeCursor() const = 0;
    /// A new handle on the same cursor, owned by the caller.
    virtual ICursor* Clone() = 0;
    virtual ICursor* Clone() const = 0;
    virtual ~ICursor() = default;
};

} // namespace Orvex::GUI
