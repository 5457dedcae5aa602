/*
 * Stores the one number of a constant two-variable function and copies it between objects of the
 * same class without a new allocation.
 */
#include "math/CConstantBinaryFunction.h"

#include "core/TObjectRegistration.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <typeinfo>

namespace Orvex {
namespace Math {

const char* const CConstantBinaryFunction::ClassID = "{D21815E0-885C-4996-B493-90E08E953055}";

static const Runtime::TObjectRegistration<CConstantBinaryFunction, IBinaryFunction> registration;

bool CConstantBinaryFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_fValue);
}

bool CConstantBinaryFunction::Deserialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_fValue);
}

bool CConstantBinaryFunction::AssignFrom(const IBinaryFunction& other)
{
    // Only the exact class: a derived class may hold more than the number.
    if (typeid(other) != typeid(*this))
        return false;
    // The base is inherited virtually, so static_cast cannot go down from it; after the type test
    // this cast cannot throw.
    m_fValue = dynamic_cast<const CConstantBinaryFunction&>(other).m_fValue;
    return true;
}

} // namespace Math
} // namespace Orvex
