#pragma once

#include "core/CEventProvider.h"
#include "core/CPreciseCPUWatch.h"
#include "core/IRefreshTime.h"
#include "core/ITimerProvider.h"
#include "datamodel/CSurfaceInfo.h"
#include "datamodel/HistorySampling.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "math/CSweptCurvesFunction.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

/// The recent history of a curve as a read-only surface: x is time in seconds (0 at the
/// newest sample, negative into the past), y the curve's own variable, z the curve's value.
/// A timer samples the curve every refresh period; every tick notifies. The source is
/// borrowed. Used on the thread of its timer provider; takes no lock.
class CCaptureSurfaceFromCurveOverTime
    : public virtual TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>,
      public virtual Core::IRefreshTime
{
public:
    using TCurve = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;

    /// SetSource(source), SetRefreshTime(100), SetDuration(10000), then starts the clock.
    /// The timer provider is borrowed and runs the tick on this object's thread.
    CCaptureSurfaceFromCurveOverTime(TCurve* source, System::ITimerProvider* timers);
    CCaptureSurfaceFromCurveOverTime(CCaptureSurfaceFromCurveOverTime const&) = delete;
    CCaptureSurfaceFromCurveOverTime& operator=(CCaptureSurfaceFromCurveOverTime const&) = delete;
    /// Disconnects (listeners hear it once more) and removes the tick.
    ~CCaptureSurfaceFromCurveOverTime() override;

    // Setup.
    /// Disconnects, then samples the new curve (null only disconnects): the history's default
    /// curve becomes the constant at the curve's y-axis default, the y axis a copy of the
    /// curve's x axis and the z axis a copy of its y axis. The recorded samples stay.
    void SetSource(TCurve* source);
    /// Stops sampling and notifies; the samples stay readable, their default becomes 0.
    void Disconnect() override;
    /// Keeps the last durationMs: clears and resizes the history, makes the x axis "time" in
    /// "s" from -duration to 0, and notifies.
    void SetDuration(int durationMs);
    /// Samples every periodMs (stored as at least 1); clears and resizes the history.
    void SetRefreshTime(int periodMs) override;
    int GetRefreshTime() const override { return static_cast<int>(refreshTime); }
    /// A paused surface records nothing and notifies nothing; the clock runs on.
    void SetPaused(bool paused) { running = !paused; }
    bool IsPaused() const { return !running; }

    /// The description, for the creator to name.
    CSurfaceInfo& GetSurfaceInfo() { return info; }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstSurfaceInfo const& GetInfo() const override { return info; }
    /// The history itself; it changes with every sample, so keepers take a clone.
    Math::IBinaryFunction const& GetValue() const override { return history; }
    /// The history, typed (sizes and duration).
    Math::CSweptCurvesFunction const& GetHistory() const { return history; }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    /// Never notified: the surface is never captured.
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return false; }

private:
    void OnTick();

    TCurve* source = nullptr;
    TSamplingTimer<CCaptureSurfaceFromCurveOverTime> timer;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    Math::CSweptCurvesFunction history;
    CSurfaceInfo info;
    float refreshTime = 100.0f;
    bool running = true;
    System::CPreciseCPUWatch watch;
};

} // namespace Orvex::DataModel::Objects
