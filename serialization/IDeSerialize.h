#pragma once

namespace Orvex {
namespace Serialization {

class IReadDataStream;

/// An object that can replace its state by the named values of a read stream.
class IDeSerialize
{
public:
    /// Reads every field; attempts all of them, keeps what was read and returns true only when
    /// each read succeeded.
    virtual bool Deserialize(const IReadDataStream& stream) = 0;

    virtual ~IDeSerialize() {}
};

} // namespace Serialization
} // namespace Orvex
