#pragma once

#include "serialization/IDeSerialize.h"
#include "serialization/IReadDataStream.h"
#include "serialization/ISerialize.h"
#include "serialization/IWriteDataStream.h"

namespace Orvex {
namespace Serialization {
namespace Testing {

/// Reads one int of an object; 99 until a read succeeds.
class CIntReader : public virtual IDeSerialize
{
public:
    explicit CIntReader(const char* name) : m_name(name) {}
    bool Deserialize(const IReadDataStream& stream) override { return stream.ReadInt(m_name, m_value); }

    const char* m_name;
    int m_value = 99;
};

/// Writes the int "x" = 1 and reports failure, as an object whose later field failed.
class CFailingWriter : public virtual ISerialize
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        stream.WriteInt("x", 1);
        return false;
    }
};

} // namespace Testing
} // namespace Serialization
} // namespace Orvex
