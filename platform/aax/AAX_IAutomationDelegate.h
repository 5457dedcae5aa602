#pragma once

#include "platform/aax/AAX.h"

/// The plug-in's way to the host's automation: parameter registration, edit gestures,
/// set-value requests and current values. Normalised values lie in [0, 1].
class AAX_IAutomationDelegate
{
public:
    virtual ~AAX_IAutomationDelegate() = default;
    virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
    /// Asks the host to set the value; the host answers later by updating the parameter.
    virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) const = 0;
    /// Tells the host the value that the parameter now has.
    virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) const = 0;
    virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;
    virtual AAX_Result GetTouchState(AAX_CParamID id, bool* touched) = 0;
};
