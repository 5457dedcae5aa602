/*
 * Hands both ids unchanged to the object factory's instance.
 */
#include "serialization/CreateObject.h"

#include "core/CObjectsFactory.h"

namespace Orvex {
namespace Runtime {

void* CreateObject(const char* classId, const char* interfaceId)
{
    // Returned uncast, since a void* cannot be adjusted between bases.
    return CObjectsFactory::GetInstance().CreateObject(classId, interfaceId);
}

} // namespace Runtime
} // namespace Orvex
