#pragma once

namespace Orvex::Core {

/// A deletable handle: deleting through it destroys the whole object. Lists of IDestroy own
/// objects of unrelated types.
class IDestroy
{
public:
    virtual ~IDestroy() = default;
};

} // namespace Orvex::Core
