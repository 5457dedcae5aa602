#pragma once

namespace Orvex {
namespace Serialization {

class IDeSerialize;

/// Read access to one typed value. A getter succeeds only for the type the value was stored
/// with; on false its output is left untouched.
class IConstDataHolder
{
public:
    virtual bool GetBool(bool& value) const = 0;
    virtual bool GetInt(int& value) const = 0;
    virtual bool GetFloat(float& value) const = 0;
    virtual bool GetDouble(double& value) const = 0;
    /// A new[] copy of the text owned by the caller, or null for a text stored as null.
    virtual bool GetString(char*& value) const = 0;
    /// A new[] copy of the bytes and their count owned by the caller, or null and 0.
    virtual bool GetData(char*& data, int& size) const = 0;
    /// Runs `object.Deserialize` on the held nested object and returns its result.
    virtual bool GetObject(IDeSerialize& object) const = 0;

    virtual ~IConstDataHolder() {}
};

} // namespace Serialization
} // namespace Orvex
