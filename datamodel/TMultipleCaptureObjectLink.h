#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "core/CEventProvider.h"
#include "core/IEnable.h"
#include "core/TArgCommand.h"
#include "core/TArgCommandWrapper.h"
#include "datamodel/IDisconnectAndPause.h"

namespace Orvex::DataModel {

/// The base of the multiple links: follows any number of source capture objects (Source, a
/// read-only capture-object interface) and writes one combined value to any number of
/// targets (Target, the writable interface of the same kind) while enabled and not paused.
/// A source's edit gesture becomes a gesture on every other target. Derived links say how
/// the sources are combined and written (Update).
///
/// Sources and targets are borrowed: the owner disconnects the link before destroying them.
/// A new link is disabled, unpaused and empty. Used on one thread; takes no lock; the flags
/// only stop the link's own writes from starting nested updates.
template <class Source, class Target>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    TMultipleCaptureObjectLink() = default;
    TMultipleCaptureObjectLink(TMultipleCaptureObjectLink const&) = delete;
    TMultipleCaptureObjectLink& operator=(TMultipleCaptureObjectLink const&) = delete;

    /// Disables (notifying when it was enabled) and drops every end, ending the gestures that
    /// the link began and that are still open.
    ~TMultipleCaptureObjectLink() override
    {
        SetEnabled(false);
        DropEnds();
    }

    // Ends.
    /// Listens to a new source (null is ignored) and, when active and not source changes
    /// only, updates the targets at once.
    void AddObject(Source* source)
    {
        if (source == nullptr)
            return;
        CItem item{source, MakeCommand(&TMultipleCaptureObjectLink::OnSourceBeginCapture, source),
                   MakeCommand(&TMultipleCaptureObjectLink::OnSourceEndCapture, source),
                   MakeCommand(&TMultipleCaptureObjectLink::OnSourceValueChanged, source)};
        source->GetBeginCaptureEvent().Connect(item.begin);
        source->GetEndCaptureEvent().Connect(item.end);
        source->GetValueChangedEvent().Connect(item.change);
        sources.push_back(item);
        OnSourceAdded();
        RunOwnUpdate(source);
    }
    /// Adds a target (null is ignored) and, when active and not source changes only,
    /// updates the targets at once.
    void AddLinkedObject(Target* target)
    {
        if (target == nullptr)
            return;
        targets.push_back(target);
        capturedByLink.push_back(false);
        RunOwnUpdate(nullptr);
    }
    /// While set, the link recomputes only when a source changes: never on enabling, on
    /// adding an object or on a change of its settings.
    void SetSourceChangesOnly(bool only) { sourceChangesOnly = only; }
    bool IsSourceChangesOnly() const { return sourceChangesOnly; }

    // Enabled state and pause.
    bool IsEnabled() const override { return enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return enabledChangedEvent; }
    /// Switching on begins a gesture on every uncaptured target while a source is captured,
    /// then updates the targets unless source changes only. Switching off leaves the
    /// gestures begun. Notifies only when the state changes.
    void SetEnabled(bool enable) override
    {
        if (enable == enabled)
            return;
        enabled = enable;
        if (enabled)
        {
            if (!paused && AnySourceCaptured())
                BeginTargetCaptures(nullptr);
            if (!sourceChangesOnly && !paused && !updating)
            {
                updating = true;
                Update(nullptr);
                updating = false;
            }
        }
        enabledChangedEvent.Notify();
    }
    /// A paused link ignores every source event. Resuming an enabled link disables and
    /// re-enables it, which resynchronises the targets and notifies twice.
    void SetPaused(bool pause) override
    {
        if (pause == paused)
            return;
        paused = pause;
        if (!paused && enabled)
        {
            SetEnabled(false);
            SetEnabled(true);
        }
    }
    bool IsPaused() const { return paused; }
    /// Drops every target and every source (with its listeners), ending first the gestures
    /// that the link began on targets and that are still open. Enabled and paused stay.
    void Disconnect() override
    {
        DropEnds();
        OnDisconnected();
    }

protected:
    /// A source with the listeners the link connected to it (owned by the entry).
    struct CItem
    {
        Source* source;
        Core::ICommand* begin;
        Core::ICommand* end;
        Core::ICommand* change;
    };

    /// Combines the sources and writes the targets; changed is the source whose change
    /// started it, or null.
    virtual void Update(Source* changed) = 0;
    virtual void OnSourceAdded() {}
    virtual void OnDisconnected() {}

    /// Whether target is the object source (seen through the source interface).
    static bool IsSame(Target* target, Source const* source) { return static_cast<Source const*>(target) == source; }

    std::list<CItem> sources;
    std::vector<Target*> targets;
    bool enabled = false;
    bool paused = false;
    bool sourceChangesOnly = false;
    bool updating = false;

private:
    using TSourceCommand = Core::TArgCommand<TMultipleCaptureObjectLink, Source*>;

    Core::ICommand* MakeCommand(void (TMultipleCaptureObjectLink::*method)(Source*), Source* source)
    {
        return new Core::TArgCommandWrapper<TSourceCommand>(TSourceCommand(this, method), source);
    }

    void RunOwnUpdate(Source* changed)
    {
        if (!enabled || paused || sourceChangesOnly || updating)
            return;
        updating = true;
        Update(changed);
        updating = false;
    }

    bool AnySourceCaptured() const
    {
        for (const CItem& item : sources)
            if (item.source->IsCaptured())
                return true;
        return false;
    }

    /// Begins a gesture on every uncaptured target except the source itself.
    void BeginTargetCaptures(Source const* except)
    {
        if (forwardingBegin)
            return;
        forwardingBegin = true;
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (!IsSame(targets[i], except) && !targets[i]->IsCaptured())
            {
                capturedByLink[i] = true;
                targets[i]->BeginCapture();
            }
        forwardingBegin = false;
    }

    void OnSourceBeginCapture(Source* source)
    {
        if (paused || !enabled)
            return;
        BeginTargetCaptures(source);
    }

    void OnSourceEndCapture(Source* source)
    {
        if (paused || !enabled || forwardingEnd)
            return;
        forwardingEnd = true;
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (!IsSame(targets[i], source) && targets[i]->IsCaptured())
            {
                capturedByLink[i] = false;
                targets[i]->EndCapture();
            }
        forwardingEnd = false;
    }

    void OnSourceValueChanged(Source* source)
    {
        if (paused || !enabled || updating)
            return;
        updating = true;
        Update(source);
        updating = false;
    }

    void DropEnds()
    {
        // The gestures it began would otherwise stay open on targets it no longer follows.
        forwardingEnd = true;
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (capturedByLink[i] && targets[i]->IsCaptured())
                targets[i]->EndCapture();
        forwardingEnd = false;
        targets.clear();
        capturedByLink.clear();
        for (CItem& item : sources)
        {
            item.source->GetBeginCaptureEvent().DisconnectAndDelete(item.begin, true);
            item.source->GetEndCaptureEvent().DisconnectAndDelete(item.end, true);
            item.source->GetValueChangedEvent().DisconnectAndDelete(item.change, true);
        }
        sources.clear();
    }

    bool forwardingBegin = false;
    bool forwardingEnd = false;
    // Per target: whether the link began the gesture that the target holds.
    std::vector<bool> capturedByLink;
    Core::CEventProvider enabledChangedEvent;
};

} // namespace Orvex::DataModel
