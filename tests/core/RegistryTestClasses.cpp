/*
 * Defines the identifier strings of the test interfaces and classes, then registers the circle as
 * itself and as IRegistryShape and the buffer as itself only, through two namespace-scope objects
 * whose construction does the registering.
 */
#include "RegistryTestClasses.h"

#include "core/TObjectRegistration.h"

char const* const IRegistryShape::InterfaceID = "{1C0E7A52-6B3D-4f8a-9E21-D4C5B6A7F809}";
char const* const IRegistryOther::InterfaceID = "{9E8D7C6B-5A49-4c3b-8a2d-1F0E9D8C7B6A}";
char const* const CRegistryCircle::ClassID = "{4A3B2C1D-0E9F-48a7-B6C5-D4E3F2A1B0C9}";
char const* const CRegistryBuffer::ClassID = "{E39EF26D-0000-40a7-8E3F-F563B4FC5CCE}";

namespace {

Orvex::Runtime::TObjectRegistration<CRegistryCircle, IRegistryShape> circleRegistration;
Orvex::Runtime::TObjectRegistration<CRegistryBuffer> bufferRegistration;

} // namespace
