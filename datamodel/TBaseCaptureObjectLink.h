#pragma once

#include "core/CEventProvider.h"
#include "core/IEnable.h"
#include "core/TCommand.h"
#include "datamodel/IDisconnectAndPause.h"

namespace Orvex::DataModel {

/// The base of every one-way link of the data model: it follows a source capture object
/// (Source, a read-only capture-object interface) and writes a target (Target, a writable
/// one) while it is enabled and not paused, and repeats the source's edit gestures on the
/// target. Derived links say how the value is written (Update).
///
/// Both ends are borrowed and may be null; they must outlive the link or be replaced first.
/// A new link is disabled. Used on one thread; takes no lock.
template <class Source, class Target>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    TBaseCaptureObjectLink(Source* source = nullptr, Target* target = nullptr)
        : valueChangedCommand(this, &TBaseCaptureObjectLink::OnSourceValueChanged),
          beginCaptureCommand(this, &TBaseCaptureObjectLink::OnSourceBeginCapture),
          endCaptureCommand(this, &TBaseCaptureObjectLink::OnSourceEndCapture)
    {
        SetSource(source);
        this->target = target;
        OnTargetChanged();
        if (!triggerOnModify && target != nullptr)
            OnSourceValueChanged();
    }
    TBaseCaptureObjectLink(TBaseCaptureObjectLink const&) = delete;
    TBaseCaptureObjectLink& operator=(TBaseCaptureObjectLink const&) = delete;

    /// Detaches from the source; a gesture that the link holds on the target is ended.
    ~TBaseCaptureObjectLink() override
    {
        if (targetCapturedByUs)
        {
            targetCapturedByUs = false;
            if (target != nullptr)
                target->EndCapture();
        }
        DisconnectSourceCommands();
        source = nullptr;
        enabled = false;
    }

    // Ends.
    /// Disables the link, moves its listeners to the new source (null allowed), runs
    /// OnSourceChanged and restores the enabled state, which synchronises.
    void SetSource(Source* newSource)
    {
        const bool wasEnabled = enabled;
        SetEnabled(false);
        DisconnectSourceCommands();
        source = newSource;
        if (source != nullptr)
        {
            source->GetValueChangedEvent().ConnectRef(valueChangedCommand);
            source->GetBeginCaptureEvent().ConnectRef(beginCaptureCommand);
            source->GetEndCaptureEvent().ConnectRef(endCaptureCommand);
        }
        OnSourceChanged();
        SetEnabled(wasEnabled);
    }
    /// Stores the target (null allowed), runs OnTargetChanged and, unless triggerOnModify,
    /// pushes the source's value into a new non-null target. A gesture that the link holds on
    /// the old target is ended first, so that the old target is not left captured.
    void SetTarget(Target* newTarget)
    {
        if (newTarget != target)
            ReleaseTarget();
        target = newTarget;
        OnTargetChanged();
        if (!triggerOnModify && target != nullptr)
            OnSourceValueChanged();
    }
    Source* GetSource() const { return source; }
    Target* GetTarget() const { return target; }

    /// While set, the link writes the target only when the source really changes: not on
    /// enabling, not on a new target, not from option setters.
    void SetTriggerOnModify(bool trigger) { triggerOnModify = trigger; }
    bool GetTriggerOnModify() const { return triggerOnModify; }

    // Enabled state and pause.
    bool IsEnabled() const override { return enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }
    /// Enabling opens a gesture on the target when the source is captured and, unless
    /// triggerOnModify, updates the target; disabling ends the gesture the link holds.
    /// Notifies the enabled-changed event when the state changes.
    void SetEnabled(bool enable) override
    {
        if (enable == enabled)
            return;
        ApplyEnabled(enable);
        enabledChangedEvent.Notify();
    }
    /// Leaving the paused state while enabled disables and re-enables the link, which
    /// re-synchronises the target.
    void SetPaused(bool pause) override
    {
        if (pause == paused)
            return;
        paused = pause;
        if (!paused && enabled)
        {
            ApplyEnabled(false);
            ApplyEnabled(true);
        }
    }
    bool IsPaused() const { return paused; }
    /// Ends a gesture that the link holds on the target, then forgets the target and the
    /// source.
    void Disconnect() override
    {
        ReleaseTarget();
        target = nullptr;
        OnTargetChanged();
        SetSource(nullptr);
    }

protected:
    /// Writes the target from the source.
    virtual void Update() = 0;
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnSourceChanged() {}
    virtual void OnTargetChanged() {}

    virtual void OnSourceBeginCapture()
    {
        if (paused || !enabled || target == nullptr)
            return;
        targetCapturedByUs = true;
        target->BeginCapture();
    }
    virtual void OnSourceValueChanged()
    {
        if (!paused && enabled)
            Update();
    }
    virtual void OnSourceEndCapture()
    {
        if (paused || !enabled || target == nullptr)
            return;
        targetCapturedByUs = false;
        target->EndCapture();
    }
    /// Ends the gesture that the link holds on the target when it is disabled; the timed
    /// link defers it to the end of a running animation.
    virtual void EndTargetCapture()
    {
        targetCapturedByUs = false;
        if (target != nullptr)
            target->EndCapture();
    }
    /// Ends at once a gesture that the link holds, or is to end, on the target, before the
    /// link lets the target go; the timed link also stops a running animation.
    virtual void ReleaseTarget()
    {
        if (!targetCapturedByUs)
            return;
        targetCapturedByUs = false;
        if (target != nullptr)
            target->EndCapture();
    }

    Source* source = nullptr;
    Target* target = nullptr;
    bool triggerOnModify = false;
    bool targetCapturedByUs = false;

private:
    void ApplyEnabled(bool enable)
    {
        if (source == nullptr)
        {
            enabled = enable;
            return;
        }
        if (enable)
        {
            if (enabled)
                return;
            enabled = true;
            if (source->IsCaptured())
                OnSourceBeginCapture();
            OnEnabled();
            if (!triggerOnModify)
                OnSourceValueChanged();
        }
        else
        {
            enabled = false;
            if (targetCapturedByUs)
                EndTargetCapture();
            OnDisabled();
        }
    }

    void DisconnectSourceCommands()
    {
        if (source == nullptr)
            return;
        source->GetValueChangedEvent().Disconnect(&valueChangedCommand);
        source->GetBeginCaptureEvent().Disconnect(&beginCaptureCommand);
        source->GetEndCaptureEvent().Disconnect(&endCaptureCommand);
    }

    Core::TCommand<TBaseCaptureObjectLink> valueChangedCommand;
    Core::TCommand<TBaseCaptureObjectLink> beginCaptureCommand;
    Core::TCommand<TBaseCaptureObjectLink> endCaptureCommand;
    bool enabled = false;
    bool paused = false;
    Core::CEventProvider enabledChangedEvent;
};

} // namespace Orvex::DataModel
