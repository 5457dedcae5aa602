#pragma once

#include "serialization/CValueBytes.h"
#include "serialization/IDataHolder.h"
#include "serialization/ISerializable.h"

#include <memory>

namespace Orvex {
namespace Serialization {

class CMemDataObject;

/// The typed holder of one value of a memory data object: a type tag and the value's bytes
/// (layout in CValueBytes), or for an object (tag 0) a nested CMemDataObject.
///
/// Written into any stream as "type" (the tag, an int) and "value" (the bytes as data, or the
/// nested object as an object). Created by the object-factory registry with size 0.
class CDataBuffer : public virtual IDataHolder, public virtual ISerializable
{
public:
    static char const* const ClassID;

    /// Tag -1 (no value); a zero-filled buffer of `size` bytes when it is above 0.
    explicit CDataBuffer(int size);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    bool GetBool(bool& value) const override;
    bool GetInt(int& value) const override;
    bool GetFloat(float& value) const override;
    bool GetDouble(double& value) const override;
    bool GetString(char*& value) const override;
    bool GetData(char*& data, int& size) const override;
    /// False unless an object is held.
    bool GetObject(IDeSerialize& object) const override;

    ~CDataBuffer() override;

    /// Every setter but SetObject returns true.
    bool SetBool(const bool& value) override;
    bool SetInt(const int& value) override;
    bool SetFloat(const float& value) override;
    bool SetDouble(const double& value) override;
    bool SetString(const char* value) override;
    bool SetData(const char* data, int size) override;
    /// Keeps whatever `object.Serialize` wrote and returns its result.
    bool SetObject(const ISerialize& object) override;

    /// True when the held value has that type and equals the argument (two NaNs are equal).
    virtual bool EqualsBool(const bool& value) const;
    virtual bool EqualsInt(const int& value) const;
    virtual bool EqualsFloat(const float& value) const;
    virtual bool EqualsDouble(const double& value) const;
    /// True when both are null, or both exist and are equal byte for byte.
    virtual bool EqualsString(const char* value) const;
    virtual bool EqualsData(const char* data, int size) const;

    /// Writes "type" and "value"; false when a write failed or an object tag holds no object.
    bool Serialize(IWriteDataStream& stream) const override;
    /// Replaces the value by the stream's. A missing "type" keeps the previous tag and gives
    /// false; a "type" that is no known tag leaves tag -1 with no bytes and gives false; a
    /// "value" that is missing or does not fit the tag (wrong size, a text without its
    /// terminating NUL) leaves no bytes and gives false.
    bool Deserialize(const IReadDataStream& stream) override;

    /// ClassID.
    virtual const char* GetTypeID() const;

private:
    void Release();

    CValueBytes m_value;
    std::unique_ptr<CMemDataObject> m_object;
};

} // namespace Serialization
} // namespace Orvex
