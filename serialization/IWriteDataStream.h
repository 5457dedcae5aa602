#pragma once

namespace Orvex {
namespace Serialization {

class ISerialize;

/// The write side of a data stream: named, typed values and nested objects.
///
/// Writing a name again replaces the earlier value. Every write returns true when the value was
/// stored.
class IWriteDataStream
{
public:
    virtual bool WriteBool(const char* name, const bool& value) = 0;
    virtual bool WriteInt(const char* name, const int& value) = 0;
    virtual bool WriteFloat(const char* name, const float& value) = 0;
    virtual bool WriteDouble(const char* name, const double& value) = 0;
    /// A null text is stored as the empty text by the XML stream.
    virtual bool WriteString(const char* name, const char* value) = 0;
    virtual bool WriteData(const char* name, const char* data, int size) = 0;
    /// Runs `object.Serialize` on a write stream over a new child of that name.
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;

    virtual ~IWriteDataStream() {}
};

} // namespace Serialization
} // namespace Orvex
