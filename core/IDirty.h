#pragma once

namespace Orvex::Core {

/// A change flag that its reader clears: a filter sets it on an output curve or surface whose
/// value changed and the reader of the outputs clears it after copying; a layout cell sets it
/// when its size must be recomputed.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual ~IDirty() = default;
};

} // namespace Orvex::Core
