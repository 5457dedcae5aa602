// The six entry points of a bundle. Compiled into each bundle only (not into orvex_aaxkit):
// registration reaches the bundle's description entry.
#include <atomic>

#include "platform/aax/AAX_ICollection.h"
#include "platform/aax/AAX_LiveObjects.h"
#include "platform/aax/AAX_UIDs.h"

#define ACF_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::atomic<int> g_startups{0};
} // namespace

/// The host's unknown interface must answer IID_IAAXCollectionV1; the description goes into
/// that collection. definition (may be null) is set to null: no plug-in definition object.
ACF_EXPORT ACFRESULT ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** definition)
{
    if (definition)
        *definition = nullptr;
    if (!host)
        return AAX_ERROR_NULL_OBJECT;
    void* object = nullptr;
    if (host->QueryInterface(IID_IAAXCollectionV1, &object) != ACF_OK || !object)
        return ACF_E_NOINTERFACE;
    AAX_ICollection* collection = static_cast<AAX_ICollection*>(object);
    AAX_Result result;
    try
    {
        result = GetEffectDescriptions(collection);
    }
    catch (...)
    {
        result = ACF_E_UNEXPECTED;
    }
    collection->Release();
    return result;
}

/// No further components.
ACF_EXPORT ACFRESULT ACFRegisterComponent(IACFUnknown*, uint32_t, IACFUnknown** component)
{
    if (component)
        *component = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

/// No class factories.
ACF_EXPORT ACFRESULT ACFGetClassFactory(IACFUnknown*, const acfIID*, const acfIID*, void** factory)
{
    if (factory)
        *factory = nullptr;
    return ACF_E_NOINTERFACE;
}

/// 0 (ok to unload) when no object of the bundle is alive any more, else 1.
ACF_EXPORT ACFRESULT ACFCanUnloadNow(IACFUnknown*) { return AAX_LiveObjects().load() <= 0 ? ACF_OK : 1; }

ACF_EXPORT ACFRESULT ACFStartup(IACFUnknown*)
{
    ++g_startups;
    return ACF_OK;
}

ACF_EXPORT ACFRESULT ACFShutdown(IACFUnknown*)
{
    if (g_startups.load() > 0)
        --g_startups;
    return ACF_OK;
}
