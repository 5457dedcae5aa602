/*
 * Stores one number, returns it for every argument, and saves and loads it as a single float.
 */
#include "math/CConstantFunction.h"

#include "core/TObjectRegistration.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"

#include <typeinfo>

namespace Orvex {
namespace Math {

const char* const CConstantFunction::ClassID = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

static const Runtime::TObjectRegistration<CConstantFunction, IFunction> registration;

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_fValue);
}

bool CConstantFunction::Deserialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_fValue);
}

bool CConstantFunction::AssignFrom(const IFunction& other)
{
    // Only the exact class: a derived class may hold more than the number.
    if (typeid(other) != typeid(*this))
        return false;
    // IFunction is a virtual base, from which static_cast cannot go down to the derived class, so
    // dynamic_cast is needed; the typeid check above ensures it does not throw.
    m_fValue = dynamic_cast<const CConstantFunction&>(other).m_fValue;
    return true;
}

} // namespace Math
} // namespace Orvex
