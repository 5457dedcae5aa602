#pragma once

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "serialization/IReadWriteDataStream.h"
#include "serialization/ISerializable.h"

#include <memory>
#include <unordered_map>

namespace Orvex {
namespace Serialization {

class CDataBuffer;

/// A data stream kept in memory: named values, each in its own typed holder (CDataBuffer),
/// nested objects as nested memory objects. It is serializable itself, so a state held in
/// memory can be written into any other stream and read back:
///     "ItemsCount" (int), then per item i "ItemName<i>" (its name) and "Item<i>" (its holder).
/// Items are written in the map's order, which is unspecified.
///
/// A value must be read with the type it was written with. A null name counts as the empty
/// one. Not synchronised.
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
    CMemDataObject();
    CMemDataObject(const CMemDataObject&) = delete;
    CMemDataObject& operator=(const CMemDataObject&) = delete;

    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    /// Hands out null for a text written as null.
    bool ReadString(const char* name, char*& value) const override;
    bool ReadData(const char* name, char*& data, int& size) const override;
    /// False when the value is absent or not an object; otherwise the target's result.
    bool ReadObject(const char* name, IDeSerialize& object) const override;

    ~CMemDataObject() override;

    virtual bool HasValue(const char* name) const;

    /// Every write replaces the value of that name and returns true, except WriteObject.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* value) override;
    bool WriteData(const char* name, const char* data, int size) override;
    /// Stores whatever `object.Serialize` wrote as a nested object and returns its result.
    bool WriteObject(const char* name, const ISerialize& object) override;

    /// True whether or not the name was present.
    virtual bool RemoveValue(const char* name);
    virtual void Clear();

    /// True when every write succeeded.
    bool Serialize(IWriteDataStream& stream) const override;
    /// Replaces the content by the stream's. An item whose name or holder cannot be read is
    /// left out and the others are still read; the first item missing altogether (neither
    /// name nor holder) ends the reading. Of a name listed twice the first stays. A missing,
    /// negative or implausibly large "ItemsCount" reads nothing. False after any of these.
    bool Deserialize(const IReadDataStream& stream) override;

private:
    const CDataBuffer* Find(const char* name) const;
    // Lists `buffer` under `name`, replacing the value held there.
    void Put(const char* name, std::unique_ptr<CDataBuffer> buffer);
    // Fills a new holder by `set` and lists it under `name`, whatever set returned; the new
    // value is built before the old one goes, since the source may read from it.
    template <class TSet>
    bool WriteValue(const char* name, TSet set);

    std::unordered_map<Core::CCharString, std::unique_ptr<CDataBuffer>, Core::CCharStringHash, Core::CCharStringEquals>
        m_items;
};

} // namespace Serialization
} // namespace Orvex
