#pragma once

namespace Orvex {
namespace Serialization {

class IDeSerialize;

/// The read side of a data stream: named, typed values and nested objects.
///
/// Names are NUL-terminated texts compared byte for byte. Every read returns true when the
/// named value exists and was read as the asked type; on false the output is left untouched.
class IReadDataStream
{
public:
    virtual bool ReadBool(const char* name, bool& value) const = 0;
    virtual bool ReadInt(const char* name, int& value) const = 0;
    virtual bool ReadFloat(const char* name, float& value) const = 0;
    virtual bool ReadDouble(const char* name, double& value) const = 0;
    /// On success `value` is a new[] text owned by the caller (free it with delete[]); some
    /// streams hand out null for a text written as null, which callers treat as empty.
    virtual bool ReadString(const char* name, char*& value) const = 0;
    /// On success `data` is a new[] buffer of `size` bytes owned by the caller, or null when
    /// there are no bytes.
    virtual bool ReadData(const char* name, char*& data, int& size) const = 0;
    /// Runs `object.Deserialize` on a read stream over the named child and returns its result;
    /// false when there is no such child.
    virtual bool ReadObject(const char* name, IDeSerialize& object) const = 0;

    virtual ~IReadDataStream() {}
};

} // namespace Serialization
} // namespace Orvex
