#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/ACFUnknown.h"

class AAX_IEffectParameters;
class AAX_IViewContainer;
struct AAX_Point;

/// The editor object of one instance, made by the GUI create procedure and owned by the host
/// (Release). The host initialises it with the instance's effect parameters (borrowed: the
/// host uninitialises and releases the GUI object before the instance), then sets and later
/// clears its view container. [main-thread]
class AAX_IEffectGUI : public IACFUnknown
{
public:
    virtual AAX_Result Initialize(AAX_IEffectParameters* effectParameters) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;
    /// A container attaches the view; null detaches it.
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;
    /// The view's size, vertical first; AAX_ERROR_NULL_OBJECT for a null point.
    virtual AAX_Result GetViewSize(AAX_Point* size) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;

protected:
    ~AAX_IEffectGUI() = default;
};
