/*
 * Holds a goal and lets a time link, which has this object as its source and the real parameter as
 * its target, move that parameter towards it. A write to the goal is clamped to the copied
 * description and announced. Changes that others make to the target come back through its value
 * event and become the new goal.
 */
#include "datamodel/CCaptureParamAnimation.h"

#include "core/CCapture.h"

#include <cmath>

namespace Orvex::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timer, TParam* target)
    : timeLink(timer), targetValueCommand(this, &CCaptureParamAnimation::OnTargetValueChanged),
      targetInfoCommand(this, &CCaptureParamAnimation::OnTargetInfoChanged)
{
    timeLink.SetEnabled(true);
    if (target != nullptr)
        Connect(*target);
}

CCaptureParamAnimation::~CCaptureParamAnimation() { Disconnect(); }

void CCaptureParamAnimation::Connect(TParam& target)
{
    Disconnect();
    // Must precede SetValue, which clamps against this copy and would otherwise use the previous
    // range. The value is taken over before this object becomes the link's source.
    info.CopyFrom(target.GetInfo());
    timeLink.SetTarget(&target);
    SetValue(target.GetValue());
    timeLink.SetSource(this);
    target.GetValueChangedEvent().ConnectRef(targetValueCommand);
    target.GetInfo().GetChangedEvent().ConnectRef(targetInfoCommand);
}

void CCaptureParamAnimation::Disconnect()
{
    TParam* target = timeLink.GetTarget();
    if (target != nullptr)
    {
        // Both commands are members of this object, so the target has to let go of them before
        // they are destroyed; the destructor relies on this.
        target->GetValueChangedEvent().Disconnect(&targetValueCommand);
        target->GetInfo().GetChangedEvent().Disconnect(&targetInfoCommand);
    }
    timeLink.SetTarget(nullptr);
    timeLink.SetSource(nullptr);
}

void CCaptureParamAnimation::SetValue(float newValue)
{
    // Keeps OnTargetValueChanged from turning a target change made during the notification below
    // into another goal.
    inSetValue = true;
    if (newValue == value || std::isnan(newValue) || std::isnan(value))
    {
        inSetValue = false;
        return;
    }
    value = newValue;
    if (newValue > info.GetMax())
        value = info.GetMax();
    else if (!(value >= info.GetMin()))
        value = info.GetMin();
    // Also when clamping gave back the previous goal: the write was meant as a new goal.
    valueChangedEvent.Notify();
    inSetValue = false;
}

void CCaptureParamAnimation::BeginCapture() { Core::CCapture::Change(captured, true, beginCaptureEvent); }

void CCaptureParamAnimation::EndCapture() { Core::CCapture::Change(captured, false, endCaptureEvent); }

void CCaptureParamAnimation::SetEnabled(bool enable)
{
    if (enable == enabled)
        return;
    enabled = enable;
    // The chosen duration stays in its own field, so enabling again restores it.
    timeLink.SetDuration(enabled ? duration : 0);
    enabledChangedEvent.Notify();
}

void CCaptureParamAnimation::SetDuration(int ms)
{
    duration = ms;
    if (enabled)
        timeLink.SetDuration(duration);
}

void CCaptureParamAnimation::OnTargetValueChanged()
{
    TParam* target = timeLink.GetTarget();
    // The link's own steps are skipped: on a glide from 0 to 1, taking over an intermediate 0.3
    // would make 0.3 the goal.
    if (target != nullptr && !inSetValue && !timeLink.IsInStep())
        SetValue(target->GetValue());
}

void CCaptureParamAnimation::OnTargetInfoChanged()
{
    TParam* target = timeLink.GetTarget();
    // The goal itself is not clamped again here; the new range counts from the next write that
    // differs from it.
    if (target != nullptr)
        info.CopyFrom(target->GetInfo());
}

} // namespace Orvex::DataModel::Objects
