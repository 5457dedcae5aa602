#pragma once

#include <atomic>
#include <cstdint>

namespace Orvex::Host {

/// The reference count of a host object that the host owns: plug-ins add and release
/// references, the host checks that every one came back before it tears an instance down.
/// [any-thread]
class CHostReferenceCount
{
public:
    uint32_t AddRef() { return ++m_count; }
    /// Never deletes: the host owns the object.
    uint32_t Release() { return --m_count; }
    /// References held by plug-ins.
    uint32_t GetCount() const { return m_count; }

private:
    std::atomic<uint32_t> m_count{0};
};

} // namespace Orvex::Host
