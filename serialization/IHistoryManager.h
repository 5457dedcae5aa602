#pragma once

#include "core/IEventProvider.h"

namespace Orvex {
namespace Serialization {

/// Undo and redo of the state of one serializable object, its target: the owner stores the
/// target's state after each change; undo and redo write an older or newer stored state back
/// into the target. Listeners of the two events run synchronously inside the call that
/// changed the answer, on the caller's thread.
class IHistoryManager
{
public:
    /// A stored state follows the current one.
    virtual bool CanRedo() const = 0;
    /// There is a current stored state and it is not the first.
    virtual bool CanUndo() const = 0;
    /// Steps forward one state and writes it into the target.
    virtual void Redo() = 0;
    /// Steps back one state and writes it into the target.
    virtual void Undo() = 0;
    /// Captures the target's state as a new step, unless it did not change.
    virtual void Store() = 0;
    /// Captures the target's state again into the current step; never writes the target.
    virtual void Revert() = 0;
    /// Drops every step.
    virtual void Clear() = 0;
    /// Notified when CanRedo changes.
    virtual Core::IEventProvider& GetCanRedoChangedEvent() = 0;
    /// Notified when CanUndo changes.
    virtual Core::IEventProvider& GetCanUndoChangedEvent() = 0;

    virtual ~IHistoryManager() {}
};

} // namespace Serialization
} // namespace Orvex
