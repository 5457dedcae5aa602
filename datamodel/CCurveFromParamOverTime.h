#pragma once

#include "core/CEventProvider.h"
#include "core/CPreciseCPUWatch.h"
#include "core/IRefreshTime.h"
#include "core/ITimerProvider.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/HistorySampling.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "math/CSweptValues.h"

namespace Orvex::DataModel::Objects {

/// The recent history of a float parameter as a read-only curve: x is time in seconds (0 at
/// the newest sample, negative into the past), y the parameter's value. A timer samples the
/// parameter every refresh period; every tick notifies. The source is borrowed and may be
/// null. Used on the thread of its timer provider; takes no lock.
class CCurveFromParamOverTime : public virtual TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>,
                                public virtual Core::IRefreshTime
{
public:
    using TParam = TIConstCaptureObject<float, IConstParamInfo>;

    /// SetSource(source), SetRefreshTime(50), SetDuration(10000), then starts the clock.
    /// The timer provider is borrowed and runs the tick on this object's thread.
    CCurveFromParamOverTime(TParam* source, System::ITimerProvider* timers);
    CCurveFromParamOverTime(CCurveFromParamOverTime const&) = delete;
    CCurveFromParamOverTime& operator=(CCurveFromParamOverTime const&) = delete;
    /// Disconnects (without notifying) and removes the tick.
    ~CCurveFromParamOverTime() override;

    // Setup. None of these notifies the value-changed event.
    /// Disconnects, then samples the new parameter (null only disconnects): the history's
    /// default becomes the parameter's default and the y axis a copy of its description.
    /// The recorded samples stay.
    void SetSource(TParam* source);
    /// Stops sampling; the samples stay readable and their default becomes 0.
    void Disconnect() override;
    /// Keeps the last durationMs: clears the history, resizes it for the refresh period and
    /// makes the x axis "time" in "s" from -duration to 0.
    void SetDuration(int durationMs);
    /// Samples every periodMs (stored as at least 1); clears and resizes the history.
    void SetRefreshTime(int periodMs) override;
    int GetRefreshTime() const override { return static_cast<int>(refreshTime); }
    /// A paused curve records nothing and notifies nothing; the clock runs on.
    void SetPaused(bool paused) { running = !paused; }
    bool IsPaused() const { return !running; }

    /// The description, for the creator to name.
    CCurveInfo& GetCurveInfo() { return info; }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstCurveInfo const& GetInfo() const override { return info; }
    /// The history itself; it changes with every sample, so keepers take a clone.
    Math::IFunction const& GetValue() const override { return history; }
    /// The history, typed (sizes and duration).
    Math::CSweptValues const& GetHistory() const { return history; }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    /// Never notified: the curve is never captured.
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return false; }

private:
    void OnTick();

    TParam* source = nullptr;
    TSamplingTimer<CCurveFromParamOverTime> timer;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    Math::CSweptValues history;
    CCurveInfo info;
    float refreshTime = 50.0f;
    bool running = true;
    System::CPreciseCPUWatch watch;
};

} // namespace Orvex::DataModel::Objects
