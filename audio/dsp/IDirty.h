#pragma once

namespace Orvex::Core {

/// The change flag of an output curve or surface: the filter sets it when the value changed,
/// the reader of the outputs copies a dirty output and clears the flag.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual ~IDirty() = default;
};

} // namespace Orvex::Core
