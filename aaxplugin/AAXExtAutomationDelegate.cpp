/*
 * Keeps one counted reference to the host's automation interface from construction to destruction,
 * and tests it anew in each forwarding method. The constructor alone decides whether calls get
 * through, since m_host is set nowhere else until the destructor clears it. The host's result code
 * goes back to the caller unchanged.
 */
#include "aaxplugin/AAXExtAutomationDelegate.h"

#include "platform/aax/AAX_IACFAutomationDelegate.h"
#include "platform/aax/AAX_UIDs.h"

namespace OrvexExt::AAXPlugin {

AAXExtAutomationDelegate::AAXExtAutomationDelegate(IACFUnknown* host) : m_host(nullptr)
{
    if (!host)
        return;
    void* out = nullptr;
    // By COM rules QueryInterface hands back a reference already counted, so no AddRef follows and
    // the single Release in the destructor balances it. A host that lacks this interface leaves
    // m_host null.
    if (host->QueryInterface(IID_IAAXAutomationDelegateV1, &out) == ACF_OK)
        m_host = static_cast<AAX_IACFAutomationDelegate*>(out);
}

AAXExtAutomationDelegate::~AAXExtAutomationDelegate()
{
    if (m_host)
    {
        m_host->Release();
        m_host = nullptr;
    }
}

AAX_Result AAXExtAutomationDelegate::RegisterParameter(AAX_CParamID id)
{
    return m_host ? m_host->RegisterParameter(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAXExtAutomationDelegate::UnregisterParameter(AAX_CParamID id)
{
    return m_host ? m_host->UnregisterParameter(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAXExtAutomationDelegate::PostSetValueRequest(AAX_CParamID id, double normalized) const
{
    return m_host ? m_host->PostSetValueRequest(id, normalized) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAXExtAutomationDelegate::PostCurrentValue(AAX_CParamID id, double normalized) const
{
    return m_host ? m_host->PostCurrentValue(id, normalized) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAXExtAutomationDelegate::PostTouchRequest(AAX_CParamID id)
{
    return m_host ? m_host->PostTouchRequest(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAXExtAutomationDelegate::PostReleaseRequest(AAX_CParamID id)
{
    return m_host ? m_host->PostReleaseRequest(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAXExtAutomationDelegate::GetTouchState(AAX_CParamID id, bool* touched)
{
    return m_host ? m_host->GetTouchState(id, touched) : AAX_ERROR_NULL_OBJECT;
}

} // namespace OrvexExt::AAXPlugin
