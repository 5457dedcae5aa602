/*
 * Answers a plug-in's interface requests by forwarding them to the controller or the automation
 * object, which keep reference counts of their own beside this object's.
 */
#include "host/lib/CHostInstanceServices.h"

#include "platform/aax/AAX_UIDs.h"

namespace Orvex::Host {

CHostInstanceServices::CHostInstanceServices(const SSetup& setup)
    : m_controller(setup.sampleRate, setup.input, setup.output, setup.maxBufferLength),
      m_automation(setup.offerAutomation ? std::make_unique<CHostAutomation>() : nullptr)
{
}

CHostInstanceServices::CHostInstanceServices() : CHostInstanceServices(SSetup()) {}

uint32_t CHostInstanceServices::GetOutstandingReferences() const
{
    // Summed over all three, since a reference taken through QueryInterface may be held on a
    // member instead of this object.
    return m_references.GetCount() + m_controller.GetReferenceCount() +
           (m_automation ? m_automation->GetReferenceCount() : 0);
}

ACFRESULT CHostInstanceServices::QueryInterface(const acfIID& iid, void** out)
{
    if (!out)
        return ACF_E_NOINTERFACE;
    *out = nullptr;
    if (iid == IID_IAAXControllerV1)
        return m_controller.QueryInterface(iid, out);
    // Without automation the request falls through to the refusal, with *out already null.
    if (iid == IID_IAAXAutomationDelegateV1 && m_automation)
        return m_automation->QueryInterface(iid, out);
    return ACF_E_NOINTERFACE;
}

uint32_t CHostInstanceServices::AddRef() { return m_references.AddRef(); }

uint32_t CHostInstanceServices::Release() { return m_references.Release(); }

} // namespace Orvex::Host
