#pragma once

#include "datamodel/TConstCaptureValueWrapper.h"
#include "datamodel/TICaptureObjectWrapper.h"

namespace Orvex::DataModel {

/// Publishes a getter and a setter of an ordinary object as a writable float capture object
/// (see TConstCaptureValueWrapper for reading, events and lifetime). A write passes the
/// converted float (type Stored) to the setter, unclamped; the wrapper notifies it itself
/// only when it follows no value-changed event of the target, then on every write.
///
/// Edit gestures go to the target's own begin and end members when the creator gives them;
/// when the target also announces its gestures, those announcements drive the wrapper's
/// captured flag and events, otherwise the wrapper keeps the gesture itself (no nesting).
template <class Target, class InfoInterface, class Info, class T, class Stored, class EventProvider>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Target, InfoInterface, Info, T, EventProvider>,
                             public virtual TICaptureObjectWrapper<float, InfoInterface>
{
    static_assert(!std::is_same_v<T, char const*>, "the text wrapper is read-only");
    using TBase = TConstCaptureValueWrapper<Target, InfoInterface, Info, T, EventProvider>;

public:
    using TGetter = typename TBase::TGetter;
    using TSetter = TTargetMember<Target, void, Stored>;
    using TCaptureMember = TTargetMember<Target, void>;

    /// Getter and setter are required; the two capture members are given together or not
    /// at all. Events as for the read-only wrapper.
    TCaptureValueWrapper(Target* target, TGetter getter, TSetter setter, TCaptureMember beginCapture,
                         TCaptureMember endCapture, Core::IEventProvider* targetValueChangedEvent,
                         Core::IEventProvider* targetBeginCaptureEvent, Core::IEventProvider* targetEndCaptureEvent)
        : TBase(target, getter, targetValueChangedEvent, targetBeginCaptureEvent, targetEndCaptureEvent),
          setter(setter), beginCaptureMember(beginCapture), endCaptureMember(endCapture)
    {
    }

    /// Converts and hands the value to the setter (no target: to nobody).
    void SetValue(float value) override
    {
        if (this->HasTarget())
            setter(this->target, TCaptureValueConversion<T>::template FromFloat<Stored>(value));
        if (!this->HasTargetValueChangedEvent())
            this->valueChangedEvent.Notify();
    }

    void BeginCapture() override
    {
        if (beginCaptureMember && this->HasTarget())
            beginCaptureMember(this->target);
        // The target's own announcement comes back through the wrapper's listener.
        if (this->HasTargetBeginCaptureEvent() && beginCaptureMember)
            return;
        if (this->captured)
            return;
        this->captured = true;
        this->beginCaptureEvent.Notify();
    }

    void EndCapture() override
    {
        if (endCaptureMember && this->HasTarget())
            endCaptureMember(this->target);
        if (this->HasTargetEndCaptureEvent() && endCaptureMember)
            return;
        if (!this->captured)
            return;
        this->captured = false;
        this->endCaptureEvent.Notify();
    }

private:
    TSetter setter;
    TCaptureMember beginCaptureMember;
    TCaptureMember endCaptureMember;
};

} // namespace Orvex::DataModel
