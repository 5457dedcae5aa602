#pragma once

#include "platform/aax/AAX_IAutomationDelegate.h"

class IACFUnknown;
class AAX_IACFAutomationDelegate;

namespace OrvexExt::AAXPlugin {

/// The program's automation delegate: forwards every call to the host's automation interface,
/// queried once from the host's unknown interface and released on destruction. Without one
/// every call returns AAX_ERROR_NULL_OBJECT and does nothing.
///
/// [any-thread] No lock of its own: calls reach the host on the calling thread, the real-time
/// thread included.
class AAXExtAutomationDelegate : public AAX_IAutomationDelegate
{
public:
    /// host may be null.
    explicit AAXExtAutomationDelegate(IACFUnknown* host);
    AAXExtAutomationDelegate(const AAXExtAutomationDelegate&) = delete;
    AAXExtAutomationDelegate& operator=(const AAXExtAutomationDelegate&) = delete;
    ~AAXExtAutomationDelegate() override;

    AAX_Result RegisterParameter(AAX_CParamID id) override;
    AAX_Result UnregisterParameter(AAX_CParamID id) override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) const override;
    AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) const override;
    AAX_Result PostTouchRequest(AAX_CParamID id) override;
    AAX_Result PostReleaseRequest(AAX_CParamID id) override;
    AAX_Result GetTouchState(AAX_CParamID id, bool* touched) override;

private:
    AAX_IACFAutomationDelegate* m_host;
};

} // namespace OrvexExt::AAXPlugin
