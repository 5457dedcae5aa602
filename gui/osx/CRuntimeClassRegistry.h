#pragma once

#include "core/CCriticalSection.h"
#include "platform/objc/runtime.h"

#include <string>
#include <unordered_map>

namespace Orvex::GUI {

/// The run-time classes one bundle made, disposed of when the bundle unloads. One per loaded
/// bundle (GetRuntimeClassRegistry); every operation holds its lock.
class CRuntimeClassRegistry
{
public:
    CRuntimeClassRegistry() = default;
    CRuntimeClassRegistry(CRuntimeClassRegistry const&) = delete;
    CRuntimeClassRegistry& operator=(CRuntimeClassRegistry const&) = delete;
    /// Disposes of every recorded class. Instances of them must be gone by then.
    ~CRuntimeClassRegistry();

    /// [any-thread] Registers the class pair with the runtime and records it under its name;
    /// an entry of that name already recorded is kept.
    void Register(Class cls);
    /// [any-thread] Disposes of every recorded class pair, subclasses first, and forgets them.
    void DisposeAll();

private:
    System::CCriticalSection lock;
    std::unordered_map<std::string, Class> classes;
};

/// The registry of the calling code's bundle, made on first use and destroyed at unload.
CRuntimeClassRegistry& GetRuntimeClassRegistry();

} // namespace Orvex::GUI
