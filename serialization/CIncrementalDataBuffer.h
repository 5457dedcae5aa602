#pragma once

#include "serialization/CValueBytes.h"

#include <memory>

namespace Orvex {
namespace Serialization {

class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

/// The typed holder of one value of an incremental memory data object: the same tags and byte
/// layout as CDataBuffer, with a nested CIncrementalMemDataObject for an object. Not
/// serializable: snapshots live in memory only.
class CIncrementalDataBuffer final
{
public:
    /// Tag -1 (no value); a zero-filled buffer of `size` bytes when it is above 0.
    explicit CIncrementalDataBuffer(int size);
    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;
    ~CIncrementalDataBuffer();

    /// A getter succeeds only for the type the value was stored with.
    virtual bool GetBool(bool& value) const;
    virtual bool GetInt(int& value) const;
    virtual bool GetFloat(float& value) const;
    virtual bool GetDouble(double& value) const;
    /// A new[] copy, or null for a text stored as null.
    virtual bool GetString(char*& value) const;
    virtual bool GetData(char*& data, int& size) const;
    /// Runs `object.Deserialize` on the nested object; false when none is held.
    virtual bool GetObject(IDeSerialize& object) const;

    /// Every setter returns true, except SetObject.
    virtual bool SetBool(const bool& value);
    virtual bool SetInt(const int& value);
    virtual bool SetFloat(const float& value);
    virtual bool SetDouble(const double& value);
    virtual bool SetString(const char* value);
    virtual bool SetData(const char* data, int size);
    /// Fills a new nested object by `object.Serialize`, against the nested object of `basis`
    /// when that holds one (it must stay alive while this runs), and keeps it. `unchanged`
    /// tells whether the new object equals that basis object. Returns Serialize's result.
    virtual bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* basis, bool& unchanged);

    /// True when the held value has that type and equals the argument (two NaNs are equal).
    virtual bool EqualsBool(const bool& value) const;
    virtual bool EqualsInt(const int& value) const;
    virtual bool EqualsFloat(const float& value) const;
    virtual bool EqualsDouble(const double& value) const;
    virtual bool EqualsString(const char* value) const;
    virtual bool EqualsData(const char* data, int size) const;

private:
    void Release();
    CIncrementalMemDataObject* GetNested() const;

    CValueBytes m_value;
    std::unique_ptr<CIncrementalMemDataObject> m_object;
};

} // namespace Serialization
} // namespace Orvex
