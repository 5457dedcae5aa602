#pragma once

#include <memory>

#include "platform/aax/ACFUnknown.h"
#include "host/lib/CHostAutomation.h"
#include "host/lib/CHostController.h"

namespace Orvex::Host {

/// The host's unknown interface of one instance, the one passed to the effect's Initialize: it
/// hands out the instance's controller and, unless the host is set up without one, its
/// automation. Other interfaces are refused with ACF_E_NOINTERFACE.
/// [any-thread]
class CHostInstanceServices : public IACFUnknown
{
public:
    struct SSetup
    {
        float sampleRate = 48000.0f;
        AAX_EStemFormat input = 0x00010002;
        AAX_EStemFormat output = 0x00010002;
        bool offerAutomation = true;
        int32_t maxBufferLength = 8192;
    };

    explicit CHostInstanceServices(const SSetup& setup);
    CHostInstanceServices();

    CHostController& GetController() { return m_controller; }
    /// Null when the host offers no automation.
    CHostAutomation* GetAutomation() { return m_automation.get(); }
    /// References that plug-ins still hold on this object, its controller and its automation.
    uint32_t GetOutstandingReferences() const;

    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

private:
    CHostController m_controller;
    std::unique_ptr<CHostAutomation> m_automation;
    CHostReferenceCount m_references;
};

} // namespace Orvex::Host
