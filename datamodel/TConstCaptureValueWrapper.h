#pragma once

#include <type_traits>

#include "core/CEventProvider.h"
#include "core/IEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/IParamValueToText.h"
#include "datamodel/TCaptureValueConversion.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "datamodel/TTargetMember.h"

namespace Orvex::DataModel {

/// Publishes one property of an ordinary object (the target) as a read-only capture object
/// with a description of its own: a float parameter (T bool, int, float, double or an
/// enumeration, converted as TCaptureValueConversion says), or a text when T is
/// `char const*` (with a CStringInfo description).
///
/// The wrapper re-announces the target's events that its creator passes: each notification
/// of the target's value-changed, begin-capture or end-capture event is passed on once,
/// without comparing anything. EventProvider names the class of those events (the plain or
/// the locked provider); the wrapper's own events are always plain CEventProviders and it
/// takes no lock: its handlers run on the thread that notifies the target.
///
/// The target and its events are borrowed: they outlive the wrapper, or the wrapper is
/// disconnected first. Allocates nothing after construction.
template <class Target, class InfoInterface, class Info, class T, class EventProvider>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<std::conditional_t<std::is_same_v<T, char const*>, char const*, float>,
                                                 InfoInterface>
{
public:
    /// The published value: a float, or the text itself.
    using TValue = std::conditional_t<std::is_same_v<T, char const*>, char const*, float>;
    using TGetter = TTargetMember<Target, T>;

    /// Only the getter is required; a null target yields the detached behaviour and null
    /// events are not followed. The description starts as a float from 0 to 0, default 0,
    /// with empty texts (a default CStringInfo for a text) until the creator fills it
    /// through GetMutableInfo. Nothing is notified.
    TConstCaptureValueWrapper(Target* target, TGetter getter, Core::IEventProvider* targetValueChangedEvent,
                              Core::IEventProvider* targetBeginCaptureEvent,
                              Core::IEventProvider* targetEndCaptureEvent)
        : description(MakeDescription()), target(target), getter(getter),
          targetBeginCaptureEvent(targetBeginCaptureEvent), targetEndCaptureEvent(targetEndCaptureEvent),
          targetValueChangedEvent(targetValueChangedEvent),
          valueChangedCommand(this, &TConstCaptureValueWrapper::OnTargetValueChanged),
          beginCaptureCommand(this, &TConstCaptureValueWrapper::OnTargetBeginCapture),
          endCaptureCommand(this, &TConstCaptureValueWrapper::OnTargetEndCapture)
    {
        if (targetBeginCaptureEvent != nullptr)
            targetBeginCaptureEvent->Connect(&beginCaptureCommand);
        if (targetEndCaptureEvent != nullptr)
            targetEndCaptureEvent->Connect(&endCaptureCommand);
        if (targetValueChangedEvent != nullptr)
            targetValueChangedEvent->Connect(&valueChangedCommand);
    }
    TConstCaptureValueWrapper(TConstCaptureValueWrapper const&) = delete;
    TConstCaptureValueWrapper& operator=(TConstCaptureValueWrapper const&) = delete;

    /// Leaves none of its listeners on the target's events; the target is not destroyed.
    ~TConstCaptureValueWrapper() override { DisconnectCommands(); }

    /// The wrapper's own description, for its creator to fill after construction.
    Info& GetMutableInfo() { return description; }

    // Capture object.
    IConstObjectInfo const& GetObjectInfo() const override { return description; }
    InfoInterface const& GetInfo() const override { return description; }
    /// The converted property; without a target the description's default.
    TValue GetValue() const override
    {
        if constexpr (std::is_same_v<T, char const*>)
            return target != nullptr ? getter(target) : description.GetDefaultValue();
        else
            return target != nullptr ? TCaptureValueConversion<T>::ToFloat(getter(target)) : description.GetDefault();
    }
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

    /// Stops following the target for good: afterwards reads give the description's
    /// default. Clears the captured flag; notifies nothing. Repeating it does nothing more.
    void Disconnect() override
    {
        DisconnectCommands();
        target = nullptr;
        targetBeginCaptureEvent = nullptr;
        targetEndCaptureEvent = nullptr;
        targetValueChangedEvent = nullptr;
        captured = false;
    }

protected:
    bool HasTarget() const { return target != nullptr; }
    bool HasTargetValueChangedEvent() const { return targetValueChangedEvent != nullptr; }
    bool HasTargetBeginCaptureEvent() const { return targetBeginCaptureEvent != nullptr; }
    bool HasTargetEndCaptureEvent() const { return targetEndCaptureEvent != nullptr; }

    Info description;
    Target* target;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    bool captured = false;

private:
    static Info MakeDescription()
    {
        if constexpr (std::is_constructible_v<Info, int, float, float, float, char const*, char const*, char const*,
                                              Objects::IParamValueToText*, bool>)
            return Info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, true);
        else
            return Info();
    }

    void DisconnectCommands()
    {
        if (targetBeginCaptureEvent != nullptr)
            targetBeginCaptureEvent->Disconnect(&beginCaptureCommand);
        if (targetEndCaptureEvent != nullptr)
            targetEndCaptureEvent->Disconnect(&endCaptureCommand);
        if (targetValueChangedEvent != nullptr)
            targetValueChangedEvent->Disconnect(&valueChangedCommand);
    }

    // Each passes one notification of the target on, without looking at any state first.
    void OnTargetValueChanged() { valueChangedEvent.Notify(); }
    void OnTargetBeginCapture()
    {
        captured = true;
        beginCaptureEvent.Notify();
    }
    void OnTargetEndCapture()
    {
        captured = false;
        endCaptureEvent.Notify();
    }

    TGetter getter;
    Core::IEventProvider* targetBeginCaptureEvent;
    Core::IEventProvider* targetEndCaptureEvent;
    Core::IEventProvider* targetValueChangedEvent;
    Core::TCommand<TConstCaptureValueWrapper> valueChangedCommand;
    Core::TCommand<TConstCaptureValueWrapper> beginCaptureCommand;
    Core::TCommand<TConstCaptureValueWrapper> endCaptureCommand;
};

} // namespace Orvex::DataModel
