#pragma once

namespace Orvex::DataModel {

/// A proxy that can publish a pending change of its source on demand.
class IProxyValueUpdate
{
public:
    /// Publishes the source's change when one is pending; otherwise does nothing.
    virtual void UpdateValue() = 0;
    virtual ~IProxyValueUpdate() = default;
};

} // namespace Orvex::DataModel
