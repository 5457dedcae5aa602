/*
 * Opens one plug-in module from disk and keeps it, with the description it registers, until
 * Unload. Load turns the path into a module file, opens it, looks up its six entry points, then
 * runs startup and registration against a new CHostCollection that the module fills. A failure
 * before startup closes the module directly; a later one goes through Unload, which needs
 * m_module, the two stored entry points and the collection to be set. The getters read that
 * collection, so they need a successful Load first.
 */
#include "host/lib/CHostBundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace Orvex::Host {

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

/// "…/X.aaxplugin" gives "…/X.aaxplugin/Contents/Linux/X.so".
std::string ModulePathOf(std::string path)
{
    // Trailing slashes go first, or the name after the last slash would be empty:
    // "/a/X.aaxplugin/" gives the name "X" and the module "/a/X.aaxplugin/Contents/Linux/X.so".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string suffix = ".aaxplugin";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return path + "/Contents/Linux/" + name + ".so";
}

/// The module a bundle folder or module path names; only a regular file is handed to the loader,
/// which would block on a FIFO or read a device.
bool FindModule(const std::string& path, std::string& module, std::string& error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
    {
        error = "cannot load " + path + ": no such file or folder";
        return false;
    }
    module = S_ISDIR(info.st_mode) ? ModulePathOf(path) : path;
    // dlopen searches the library path for a name without a slash: the file here is meant.
    if (module.find('/') == std::string::npos)
        module = "./" + module;
    if (IsRegularFile(module))
        return true;
    // info still describes path itself, so a folder without its module and a path that is no
    // regular file get different reasons.
    error = S_ISDIR(info.st_mode)
                ? path + " is not a plug-in bundle (a NAME.aaxplugin folder holding Contents/Linux/NAME.so)"
                : path + " is not a regular file";
    return false;
}

} // namespace

CHostBundle::~CHostBundle() { Unload(); }

bool CHostBundle::Load(const std::string& path, std::string& error)
{
    if (m_module)
    {
        error = "a bundle is loaded already";
        return false;
    }
    std::string modulePath;
    if (!FindModule(path, modulePath, error))
        return false;
    m_modulePath = modulePath;
    void* module = dlopen(m_modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        // dlerror gives the text of the last failure and clears it, so it is read once into
        // reason.
        const char* reason = dlerror();
        error = "cannot load " + m_modulePath + ": " + (reason ? reason : "unknown error");
        return false;
    }
    const char* names[] = {"ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory",
                           "ACFCanUnloadNow",   "ACFStartup",           "ACFShutdown"};
    void* entries[6];
    for (int i = 0; i < 6; ++i)
    {
        entries[i] = dlsym(module, names[i]);
        if (!entries[i])
        {
            dlclose(module);
            error = m_modulePath + " does not export " + names[i];
            return false;
        }
    }
    m_module = module;
    m_canUnloadNow = reinterpret_cast<TEntry>(entries[3]);
    m_shutdown = reinterpret_cast<TEntry>(entries[5]);
    m_collection = std::make_unique<CHostCollection>();

    const ACFRESULT started = reinterpret_cast<TEntry>(entries[4])(m_collection.get());
    if (started != ACF_OK)
    {
        error = m_modulePath + ": ACFStartup failed (" + std::to_string(started) + ")";
        Unload();
        return false;
    }
    IACFUnknown* definition = nullptr;
    const ACFRESULT registered = reinterpret_cast<TRegister>(entries[0])(m_collection.get(), &definition);
    // The reference handed back is dropped before the result is checked, so a failed registration
    // does not keep it either.
    if (definition)
        definition->Release();
    if (registered != ACF_OK)
    {
        error = m_modulePath + ": ACFRegisterPlugin failed (" + std::to_string(registered) + ")";
        Unload();
        return false;
    }
    const auto& effects = m_collection->GetEffects();
    // The tests run left to right: front() is reached only once its list is known not to be empty.
    // GetEffectID, GetEffect and GetComponent rely on this and check nothing themselves.
    if (effects.empty() || effects.front().second->GetComponents().empty() ||
        !effects.front().second->GetComponents().front()->GetProcessProc() ||
        !effects.front().second->GetProcPtr(kAAX_ProcPtrID_Create_EffectParameters))
    {
        error = m_modulePath + " describes no effect with a component and a create procedure";
        Unload();
        return false;
    }
    return true;
}

int CHostBundle::Unload()
{
    if (!m_module)
        return -1;
    // Both entry points lie in the module and receive the collection, so they run before dlclose
    // and before the reset. The answer does not stop the unloading; it is only returned.
    const int canUnload = m_canUnloadNow(m_collection.get());
    m_shutdown(m_collection.get());
    dlclose(m_module);
    m_module = nullptr;
    m_collection.reset();
    return canUnload;
}

const std::string& CHostBundle::GetEffectID() const { return m_collection->GetEffects().front().first; }

const CHostEffectDescriptor& CHostBundle::GetEffect() const { return *m_collection->GetEffects().front().second; }

const CHostComponentDescriptor& CHostBundle::GetComponent() const { return *GetEffect().GetComponents().front(); }

} // namespace Orvex::Host
