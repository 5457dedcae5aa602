#pragma once

namespace Orvex::Core {

/// Something that brings itself up to date with what it shows; viewers connect it to the
/// value-changed events of the objects they follow through a TCommand.
class IUpdate
{
public:
    virtual void Update() = 0;
    virtual ~IUpdate() = default;
};

} // namespace Orvex::Core
