#pragma once

namespace Orvex {
namespace Core {

/// Implemented by objects that refresh themselves on a timer: the refresh period in
/// milliseconds.
class IRefreshTime
{
public:
    /// Key of this interface in dynamic objects.
    static char const* const InterfaceID;

    virtual void SetRefreshTime(int ms) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() {}
};

} // namespace Core
} // namespace Orvex
