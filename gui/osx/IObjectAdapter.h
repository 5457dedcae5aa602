#pragma once

namespace Orvex::GUI {

/// A native object that the toolkit adopted and must hand back in its former state, at the
/// latest when the bundle unloads (CObjectAdapterList).
class IObjectAdapter
{
public:
    /// Gives the adopted object its former state back.
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() = default;
};

} // namespace Orvex::GUI
