#include "math/MemberIO.h"

#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/TRuntimeDeSerializer.h"

namespace Orvex {
namespace Math {

bool WriteTypedMember(Serialization::IWriteDataStream& stream, const char* name,
                      const Serialization::ITypeSerializable* object)
{
    return stream.WriteObject(name, Serialization::CTypeSerializer(object));
}

template <class T>
T* ReadTypedMember(const Serialization::IReadDataStream& stream, const char* name, bool& ok)
{
    Serialization::TRuntimeDeSerializer<T> reader;
    ok = stream.ReadObject(name, reader);
    T* object = reader.GetObject();
    if (ok && object != nullptr)
        return object;
    // A stored "isNull" reads as success with no object; members are never null, so that
    // counts as a failed read too.
    delete object;
    ok = false;
    return nullptr;
}

template IConstant* ReadTypedMember<IConstant>(const Serialization::IReadDataStream&, const char*, bool&);
template IFunction* ReadTypedMember<IFunction>(const Serialization::IReadDataStream&, const char*, bool&);
template IBinaryFunction* ReadTypedMember<IBinaryFunction>(const Serialization::IReadDataStream&, const char*, bool&);

} // namespace Math
} // namespace Orvex
