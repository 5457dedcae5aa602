#pragma once

#include "platform/aax/ACFUnknown.h"

/// The host's automation interface, as its unknown interface hands it out
/// (`IID_IAAXAutomationDelegateV1`). The same operations as `AAX_IAutomationDelegate`.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) const = 0;
    virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) const = 0;
    virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;
    virtual AAX_Result GetTouchState(AAX_CParamID id, bool* touched) = 0;

protected:
    ~AAX_IACFAutomationDelegate() = default;
};
