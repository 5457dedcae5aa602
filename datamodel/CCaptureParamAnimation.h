#pragma once

#include "core/CEventProvider.h"
#include "core/IEnable.h"
#include "core/IRefreshTime.h"
#include "core/TCommand.h"
#include "core/TIConnect.h"
#include "datamodel/CCaptureParamTimeLink.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/TICaptureObjectWrapper.h"

namespace Orvex::DataModel::Objects {

/// A writable float parameter that animates another one (its target): a value written to
/// the animation is the goal towards which the target glides over the duration. It mirrors
/// the target's description and takes over the target's value when someone else changes it.
///
/// The target is borrowed and must outlive the animation or be disconnected first. The
/// animation, its target and its timer provider are used on one thread; no lock.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<float, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
    using TParam = TICaptureObject<float, IConstParamInfo>;

    /// The timer provider is borrowed; a given target is connected at once.
    CCaptureParamAnimation(System::ITimerProvider* timer, TParam* target = nullptr);
    CCaptureParamAnimation(CCaptureParamAnimation const&) = delete;
    CCaptureParamAnimation& operator=(CCaptureParamAnimation const&) = delete;
    ~CCaptureParamAnimation() override;

    /// Takes the target's description and value; nothing glides.
    void Connect(TParam& target) override;
    /// Forgets the target; repeated calls do nothing more.
    void Disconnect() override;

    /// The copy of the target's description (the default description while unconnected).
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }

    /// The goal.
    float GetValue() const override { return value; }
    /// Stores the value clamped to the description's range and notifies, unless it equals
    /// the current goal (NaN counts as equal); the target then glides there.
    void SetValue(float value) override;

    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

    /// Disabled, the target jumps to each new value at once.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }

    /// The glide time in milliseconds (250 at first).
    void SetDuration(int ms);

    void SetRefreshTime(int ms) override { timeLink.SetRefreshTime(ms); }
    int GetRefreshTime() const override { return timeLink.GetRefreshTime(); }

    /// While paused the target does not follow.
    void SetPaused(bool paused) override { timeLink.SetPaused(paused); }

private:
    void OnTargetValueChanged();
    void OnTargetInfoChanged();

    float value = 0.0f;
    bool captured = false;
    bool enabled = true;
    int duration = 250;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    Core::CEventProvider enabledChangedEvent;
    CCaptureParamTimeLink timeLink;
    CParamInfo info;
    Core::TCommand<CCaptureParamAnimation> targetValueCommand;
    Core::TCommand<CCaptureParamAnimation> targetInfoCommand;
    bool inSetValue = false;
};

} // namespace Orvex::DataModel::Objects
