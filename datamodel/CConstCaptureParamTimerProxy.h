#pragma once

#include <atomic>

#include "core/CEventProvider.h"
#include "core/ICommand.h"
#include "core/ITimerProvider.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"

namespace Orvex::DataModel::Objects {

/// Stands for a float parameter (its source) towards the editor: the value is read live
/// from the source, but changes of value and of edit gesture reach the proxy's listeners
/// only on the ticks of a timer, at most once per tick.
///
/// Threads: every operation and the ticks run on the timer provider's thread. The source may
/// notify its events from another thread: its listeners only set atomic flags. Source and
/// timer provider are borrowed and must outlive the proxy.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    using TConstParam = TIConstCaptureObject<float, IConstParamInfo>;

    /// Both must be non-null. Starts with a 50 ms tick and the source's gesture state;
    /// nothing is notified.
    CConstCaptureParamTimerProxy(TConstParam* source, System::ITimerProvider* timer);
    CConstCaptureParamTimerProxy(CConstCaptureParamTimerProxy const&) = delete;
    CConstCaptureParamTimerProxy& operator=(CConstCaptureParamTimerProxy const&) = delete;
    /// Leaves no listener on the source and no timer with the provider.
    ~CConstCaptureParamTimerProxy() override;

    /// [any-thread] while the source's value may be read from the caller's thread.
    float GetValue() const override;
    /// The source's description.
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;

    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    /// The gesture state as last reported on a tick.
    bool IsCaptured() const override { return captured; }

    /// Registers a new tick command with the period (also when unchanged).
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override { return refreshTime; }

    /// Notifies the value-changed event when a source change is pending.
    void UpdateValue() override;

    /// [any-thread] While paused the source keeps marking changes, and the first tick after
    /// resuming reports them once. Neither notifies.
    void SetPaused(bool paused) { running.store(!paused); }
    bool IsPaused() const { return !running.load(); }

protected:
    /// The tick: the gesture's begin comes before the value, its end after it.
    virtual void OnTimer();

    /// Reads and clears the pending-change mark.
    bool TakeValueDirty() { return valueDirty.exchange(false); }
    bool IsValueDirty() const { return valueDirty.load(); }

    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    bool captured = false;
    TConstParam* source;

private:
    // [source's thread] Only set flags.
    void OnSourceValueChanged() { valueDirty.store(true); }
    void OnSourceBeginCapture() { sourceCaptured.store(true); }
    void OnSourceEndCapture() { sourceCaptured.store(false); }
    void OnTick() { OnTimer(); }

    // Written by the source's listeners, read and cleared by the ticks.
    std::atomic<bool> sourceCaptured{false};
    std::atomic<bool> valueDirty{false};
    System::ITimerProvider* timer;
    Core::ICommand* valueChangedCommand;
    Core::ICommand* timerCommand;
    Core::ICommand* beginCaptureCommand;
    Core::ICommand* endCaptureCommand;
    std::atomic<bool> running{true};
    int refreshTime = 50;
};

} // namespace Orvex::DataModel::Objects
