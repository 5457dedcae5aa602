#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "core/CEventProvider.h"
#include "core/ICommand.h"
#include "core/ITimerProvider.h"
#include "core/TCommand.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"
#include "math/FunctionsLibrary.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

namespace Orvex::DataModel {

/// What a timer proxy uses of its source, a capture-object factory: its three events,
/// IsCaptured, its description (GetInfo, by reference or through a pointer that is set by the
/// time a proxy is made) and a new copy of its value that the caller owns (a new[] text or
/// null, a function clone), from CreateValue or, when the factory has none, from GetValue.
/// A factory whose members are named otherwise specialises this.
template <class Source>
struct TTimerProxySourceAccess
{
    static auto CreateValue(Source& source)
    {
        if constexpr (HasCreateValue<Source>(0))
            return source.CreateValue();
        else
            return source.GetValue();
    }
    static decltype(auto) GetInfo(Source const& source)
    {
        if constexpr (std::is_pointer_v<decltype(source.GetInfo())>)
            return *source.GetInfo();
        else
            return source.GetInfo();
    }

private:
    template <class S>
    static constexpr auto HasCreateValue(int) -> decltype(std::declval<S&>().CreateValue(), bool())
    {
        return true;
    }
    template <class S>
    static constexpr bool HasCreateValue(long)
    {
        return false;
    }
};

/// The copy of a text (`char const*`) or of a function (`F const&`) that a timer proxy holds.
template <class T>
class TTimerProxyCopy;

template <>
class TTimerProxyCopy<char const*>
{
public:
    ~TTimerProxyCopy() { delete[] text; }
    /// Takes ownership of a new[] text, or of null.
    void Take(char* newText)
    {
        delete[] text;
        text = newText;
    }
    /// Null while the source handed out no text.
    char const* Get() const { return text; }

private:
    char* text = nullptr;
};

template <class F>
class TTimerProxyCopy<F const&>
{
public:
    ~TTimerProxyCopy() { delete function; }
    /// Takes ownership of a clone; null keeps the function held so far.
    void Take(F* clone)
    {
        if (clone == nullptr)
            return;
        delete function;
        function = clone;
    }
    /// Until a source has handed out a function: the library's identity for a curve, the
    /// average of the two inputs for a surface.
    F const& Get() const { return function != nullptr ? *function : Fallback(); }

private:
    static F const& Fallback()
    {
        if constexpr (std::is_same_v<F, Math::IFunction>)
            return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
        else
            return Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance();
    }

    F* function = nullptr;
};

/// Mirrors a text, curve or surface (T `char const*`, `Math::IFunction const&` or
/// `Math::IBinaryFunction const&`) at the pace of a timer: a change of the source only marks
/// the proxy out of date; the next tick takes one copy of the source's value and notifies
/// once, however many changes came in between. Source gestures are mirrored on the ticks
/// too, a begin before the value and an end after it. The proxy can be paused; its period is
/// its refresh time (50 ms at first).
///
/// Threads: every operation and the ticks run on the timer provider's thread. The source may
/// notify from another thread (the plug-in's real-time thread): its listeners only set
/// flags; the copy is taken on the ticks through the source, which serves it under its own
/// lock. Source and timer provider are borrowed and outlive the proxy.
template <class T, class Info, class Source>
class TConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<T, Info>>
{
    using TAccess = TTimerProxySourceAccess<Source>;
    using TCommand = Core::TCommand<TConstCaptureObjectTimerProxy>;

public:
    /// Both must be non-null. Takes a first copy and the source's gesture state; registers a
    /// 50 ms tick. Nothing is notified.
    TConstCaptureObjectTimerProxy(Source* source, System::ITimerProvider* timer) : source(source), timer(timer)
    {
        beginCaptureListener = new TCommand(this, &TConstCaptureObjectTimerProxy::OnSourceBeginCapture);
        endCaptureListener = new TCommand(this, &TConstCaptureObjectTimerProxy::OnSourceEndCapture);
        valueChangedListener = new TCommand(this, &TConstCaptureObjectTimerProxy::OnSourceValueChanged);
        source->GetBeginCaptureEvent().Connect(beginCaptureListener);
        source->GetEndCaptureEvent().Connect(endCaptureListener);
        source->GetValueChangedEvent().Connect(valueChangedListener);
        timerCommand = new TCommand(this, &TConstCaptureObjectTimerProxy::OnTick);
        timer->AddTimer(refreshTime, timerCommand);
        copy.Take(TAccess::CreateValue(*source));
        captured = source->IsCaptured();
        sourceCaptured.store(captured);
    }
    TConstCaptureObjectTimerProxy(TConstCaptureObjectTimerProxy const&) = delete;
    TConstCaptureObjectTimerProxy& operator=(TConstCaptureObjectTimerProxy const&) = delete;

    /// Leaves no listener on the source and no timer with the provider. Notifies nothing.
    ~TConstCaptureObjectTimerProxy() override
    {
        source->GetBeginCaptureEvent().DisconnectAndDelete(beginCaptureListener, true);
        source->GetEndCaptureEvent().DisconnectAndDelete(endCaptureListener, true);
        source->GetValueChangedEvent().DisconnectAndDelete(valueChangedListener, true);
        timer->RemoveTimer(timerCommand, true);
    }

    /// The proxy's own copy, untouched by the source until the next update.
    T GetValue() const override { return copy.Get(); }
    /// The source's description.
    IConstObjectInfo const& GetObjectInfo() const override { return TAccess::GetInfo(*source); }
    Info const& GetInfo() const override { return TAccess::GetInfo(*source); }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    /// The gesture state published on the last tick.
    bool IsCaptured() const override { return captured; }

    /// Registers a new tick with the period, also when it is unchanged; not clamped.
    void SetRefreshTime(int ms) override
    {
        timer->RemoveTimer(timerCommand, true);
        timerCommand = new TCommand(this, &TConstCaptureObjectTimerProxy::OnTick);
        timer->AddTimer(ms, timerCommand);
        refreshTime = ms;
    }
    int GetRefreshTime() const override { return refreshTime; }

    /// Takes a new copy and notifies, when a source change is pending.
    void UpdateValue() override
    {
        // Cleared first: a change arriving while the copy is taken is taken on the next tick.
        if (!dirty.exchange(false))
            return;
        copy.Take(TAccess::CreateValue(*source));
        valueChangedEvent.Notify();
    }

    /// The tick.
    virtual void OnTimer()
    {
        if (!running.load())
            return;
        const bool wasCaptured = captured;
        captured = sourceCaptured.load();
        if (captured && !wasCaptured)
            beginCaptureEvent.Notify();
        UpdateValue();
        if (wasCaptured && !captured)
            endCaptureEvent.Notify();
    }

    /// While paused the proxy takes no copies and mirrors no gestures, but keeps noting the
    /// source's; the first tick after resuming publishes them once. Neither notifies.
    bool IsPaused() const { return !running.load(); }
    void SetPaused(bool paused) { running.store(!paused); }

private:
    // [source's thread] Only set flags.
    void OnSourceValueChanged() { dirty.store(true); }
    void OnSourceBeginCapture() { sourceCaptured.store(true); }
    void OnSourceEndCapture() { sourceCaptured.store(false); }
    void OnTick() { OnTimer(); }

    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    std::atomic<bool> dirty{false};
    bool captured = false;
    std::atomic<bool> sourceCaptured{false};
    TTimerProxyCopy<T> copy;
    Source* source;
    System::ITimerProvider* timer;
    Core::ICommand* timerCommand = nullptr;
    Core::ICommand* valueChangedListener = nullptr;
    Core::ICommand* beginCaptureListener = nullptr;
    Core::ICommand* endCaptureListener = nullptr;
    std::atomic<bool> running{true};
    int refreshTime = 50;
};

} // namespace Orvex::DataModel
