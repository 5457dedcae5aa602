#pragma once

namespace Orvex {
namespace Runtime {

/// [any-thread] Asks the module's object-factory registry for a new object of class `classId`
/// presented as the interface `interfaceId`. Returns it as a pointer to exactly that interface
/// (cast it back to that type), owned by the caller; null when no factory is registered for the
/// exact pair.
void* CreateObject(const char* classId, const char* interfaceId);

} // namespace Runtime
} // namespace Orvex
