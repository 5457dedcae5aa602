#pragma once

#include "serialization/CreateObject.h"
#include "serialization/IDeSerialize.h"
#include "serialization/IReadDataStream.h"

namespace Orvex {
namespace Serialization {

/// Reads a typed pointer written by `CTypeSerializer` and re-creates its object through the
/// object-factory registry as an I (I declares `static char const* const InterfaceID`).
/// Instances for `IFunction`, `IBinaryFunction` and `IConstant`.
///
/// The object passes to whoever takes it from `GetObject`: the deserializer never destroys an
/// object it created successfully, and every `Deserialize` starts by forgetting the last one.
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
public:
    TRuntimeDeSerializer() : m_pObject(nullptr) {}

    /// True with a null object for a null pointer ("isNull" true). Fails, leaving a null
    /// object, at the first of: "isNull" or "type" missing, a type that no factory creates as
    /// an I, or a "content" the new object cannot read (the object is then destroyed).
    bool Deserialize(const IReadDataStream& stream) override
    {
        m_pObject = nullptr;
        bool isNull = false;
        if (!stream.ReadBool("isNull", isNull))
            return false;
        if (isNull)
            return true;
        char* type = nullptr;
        if (!stream.ReadString("type", type))
            return false;
        I* object = type != nullptr ? static_cast<I*>(Runtime::CreateObject(type, I::InterfaceID)) : nullptr;
        delete[] type;
        if (object == nullptr)
            return false;
        if (!stream.ReadObject("content", *object))
        {
            delete object;
            return false;
        }
        m_pObject = object;
        return true;
    }

    /// The object of the last successful `Deserialize`, or null.
    I* GetObject() const { return m_pObject; }

private:
    I* m_pObject;
};

} // namespace Serialization
} // namespace Orvex
