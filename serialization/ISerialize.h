#pragma once

namespace Orvex {
namespace Serialization {

class IWriteDataStream;

/// An object that can write its state as named values into a write stream.
class ISerialize
{
public:
    /// Writes every field; attempts all of them and returns true only when each write succeeded.
    virtual bool Serialize(IWriteDataStream& stream) const = 0;

    virtual ~ISerialize() {}
};

} // namespace Serialization
} // namespace Orvex
