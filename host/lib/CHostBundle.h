#pragma once

#include <memory>
#include <string>

#include "platform/aax/ACFUnknown.h"
#include "host/lib/CHostCollection.h"

namespace Orvex::Host {

/// One plug-in bundle loaded into the host: the module opened with dlopen(RTLD_NOW |
/// RTLD_LOCAL), so that several bundles keep their own statics in one process; ACFStartup and
/// ACFRegisterPlugin run at load and fill the recorded description. Unload (also run by the
/// destructor) asks ACFCanUnloadNow, calls ACFShutdown and closes the module: every instance
/// of the bundle must be gone by then. [main-thread]
class CHostBundle
{
public:
    CHostBundle() = default;
    CHostBundle(const CHostBundle&) = delete;
    CHostBundle& operator=(const CHostBundle&) = delete;
    ~CHostBundle();

    /// path is a bundle folder ("X.aaxplugin", whose module is Contents/Linux/X.so) or the module
    /// file; a path without a slash is in the current folder (the library path is not searched, and
    /// GetModulePath gives it as "./path"). False with a one-line reason when the module does not
    /// open, lacks one of the six exports, or registers no effect with a component and a create
    /// procedure.
    bool Load(const std::string& path, std::string& error);
    /// The result of ACFCanUnloadNow (0 when the bundle agreed), or -1 when nothing is loaded.
    int Unload();
    bool IsLoaded() const { return m_module != nullptr; }

    const std::string& GetModulePath() const { return m_modulePath; }
    const CHostCollection& GetCollection() const { return *m_collection; }
    /// The first registered effect and its first component.
    const std::string& GetEffectID() const;
    const CHostEffectDescriptor& GetEffect() const;
    const CHostComponentDescriptor& GetComponent() const;

private:
    using TEntry = ACFRESULT (*)(IACFUnknown*);
    using TRegister = ACFRESULT (*)(IACFUnknown*, IACFUnknown**);

    void* m_module = nullptr;
    std::string m_modulePath;
    std::unique_ptr<CHostCollection> m_collection;
    TEntry m_canUnloadNow = nullptr;
    TEntry m_shutdown = nullptr;
};

} // namespace Orvex::Host
