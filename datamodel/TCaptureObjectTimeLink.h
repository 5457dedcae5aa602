#pragma once

#include "core/CPreciseCPUWatch.h"
#include "core/IRefreshTime.h"
#include "core/ITimerProvider.h"
#include "core/TCommand.h"
#include "datamodel/TBaseCaptureObjectLink.h"

namespace Orvex::DataModel {

/// A link that moves its target towards the source's value over a set time, in steps run by
/// a timer. Each source change that reaches Update starts (or restarts) an animation; the
/// target's gesture that the source ends during an animation ends with the animation.
///
/// The tick command stays registered for the link's whole life and does nothing while no
/// animation runs. A gesture still held on the target when the link lets the target go or is
/// destroyed, also one waiting for a glide to end, is ended at once. Link, ends and timer
/// provider are used on one thread; no lock.
template <class Source, class Target>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<Source, Target>, public virtual Core::IRefreshTime
{
public:
    /// The timer provider is borrowed and must outlive the link.
    TCaptureObjectTimeLink(System::ITimerProvider* timer, Source* source = nullptr, Target* target = nullptr)
        : TBaseCaptureObjectLink<Source, Target>(source, target), timer(timer),
          tickCommand(this, &TCaptureObjectTimeLink::Tick)
    {
        if (timer == nullptr)
            return;
        Core::ICommand* command = &tickCommand;
        timer->RemoveTimer(command, false);
        timer->AddTimer(refreshTime, &tickCommand);
    }

    ~TCaptureObjectTimeLink() override
    {
        if (timer == nullptr)
            return;
        Core::ICommand* command = &tickCommand;
        timer->RemoveTimer(command, false);
    }

    /// Re-registers the tick with the new period when it differs.
    void SetRefreshTime(int ms) override
    {
        if (ms == refreshTime)
            return;
        refreshTime = ms;
        if (timer == nullptr)
            return;
        Core::ICommand* command = &tickCommand;
        timer->RemoveTimer(command, false);
        timer->AddTimer(refreshTime, &tickCommand);
    }
    int GetRefreshTime() const override { return refreshTime; }

    /// The time of a glide in milliseconds; 0 or less sets the goal at once.
    void SetDuration(int ms)
    {
        if (double(ms) != duration)
            duration = double(ms);
    }
    int GetDuration() const { return int(duration); }

    /// True while a step writes the target.
    bool IsInStep() const { return inStep; }
    /// True while an animation runs.
    bool IsActive() const { return active; }

protected:
    /// Takes the start and the goal; false when there is nothing to animate.
    virtual bool PrepareAnimation() = 0;
    /// Writes the target at the progress p (0 to 1); false ends the animation.
    virtual bool Step(double p) = 0;

    void Update() override
    {
        stopwatch.Start();
        active = PrepareAnimation();
        if (!(duration > 0.0))
            Tick();
    }

    void OnSourceBeginCapture() override
    {
        TBaseCaptureObjectLink<Source, Target>::OnSourceBeginCapture();
        endCapturePending = false;
    }

    void OnSourceEndCapture() override
    {
        if (active)
        {
            // The last animated values still belong to the gesture.
            endCapturePending = true;
            return;
        }
        this->targetCapturedByUs = false;
        if (this->target != nullptr)
            this->target->EndCapture();
    }

    void EndTargetCapture() override { OnSourceEndCapture(); }

    /// Stops a running animation: its end, where the gesture was to end, would never come.
    void ReleaseTarget() override
    {
        active = false;
        endCapturePending = false;
        TBaseCaptureObjectLink<Source, Target>::ReleaseTarget();
    }

    /// [timer thread] One step of the running animation.
    void Tick()
    {
        if (!active)
            return;
        double p = 1.0;
        if (duration > 0.0)
        {
            p = stopwatch.GetElapsedMilliseconds() / duration;
            if (p >= 1.0)
                p = 1.0;
        }
        if (!(p > 0.0))
            p = 0.0;
        inStep = true;
        const bool goOn = Step(p);
        inStep = false;
        if (p != 1.0 && goOn)
            return;
        active = false;
        if (endCapturePending)
        {
            this->targetCapturedByUs = false;
            if (this->target != nullptr)
                this->target->EndCapture();
            endCapturePending = false;
        }
    }

private:
    System::CPreciseCPUWatch stopwatch;
    bool active = false;
    bool inStep = false;
    bool endCapturePending = false;
    System::ITimerProvider* timer;
    double duration = 250.0;
    int refreshTime = 50;
    Core::TCommand<TCaptureObjectTimeLink> tickCommand;
};

} // namespace Orvex::DataModel
