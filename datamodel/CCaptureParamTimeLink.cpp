/*
 * Supplies the value arithmetic for a timed link. PrepareAnimation fixes the start and the clamped
 * goal, and Step interpolates between them, so the preparation has to run before the first step.
 */
#include "datamodel/CCaptureParamTimeLink.h"

namespace Orvex::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timer,
                                             TIConstCaptureObject<float, IConstParamInfo>* source,
                                             TICaptureObject<float, IConstParamInfo>* target)
    : TCaptureObjectTimeLink(timer, source, target)
{
}

bool CCaptureParamTimeLink::PrepareAnimation()
{
    if (target == nullptr || source == nullptr)
        return false;
    startValue = target->GetValue();
    goalValue = source->GetValue();
    const IConstParamInfo& info = target->GetInfo();
    // A NaN from the source fails this test and becomes the maximum. Without clamping, a target
    // that limits its own value could never equal the goal that Step compares with.
    if (!(info.GetMax() >= goalValue))
        goalValue = info.GetMax();
    if (info.GetMin() > goalValue)
        goalValue = info.GetMin();
    return goalValue != startValue;
}

bool CCaptureParamTimeLink::Step(double p)
{
    if (target == nullptr)
        return true;
    if (target->GetValue() == goalValue)
        return false;
    // The last step writes the goal itself: the interpolation at p = 1 can miss it by a
    // rounding step.
    const float value = p >= 1.0 ? goalValue : float(p) * (goalValue - startValue) + startValue;
    // From 2 to 10, a progress of 0.25 writes 0.25 * 8 + 2 = 4.
    target->SetValue(value);
    return true;
}

} // namespace Orvex::DataModel::Objects
