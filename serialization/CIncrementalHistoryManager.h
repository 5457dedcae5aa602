#pragma once

#include "core/CEventProvider.h"
#include "serialization/IHistoryManager.h"

#include <list>

namespace Orvex {
namespace Serialization {

class CIncrementalMemDataObject;
class ISerializable;

/// The undo history of a target's state as incremental snapshots, each written against the
/// one before it: unchanged values are shared, and a store that changed nothing is dropped.
///
/// [main-thread] No lock of its own: its owner serialises every call. The target's Serialize
/// and Deserialize results are not looked at: a failing target leaves whatever the snapshot
/// or the target then holds.
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    /// `target` is borrowed and must outlive the history; null makes Store, Undo, Redo and
    /// Revert do nothing. No limit on the number of snapshots.
    explicit CIncrementalHistoryManager(ISerializable* target);
    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    /// Drops every snapshot after the current one, unless the new state equals the current
    /// snapshot. Over the maximum, the oldest snapshot goes (one per call).
    void Store() override;
    /// Replaces the current snapshot by the target's present state, so that a later Undo and
    /// Redo come back to it; notifies nothing. Without a current snapshot, a Store.
    void Revert() override;
    void Clear() override;
    Core::IEventProvider& GetCanRedoChangedEvent() override;
    Core::IEventProvider& GetCanUndoChangedEvent() override;

    /// Clears, notifying as Clear does.
    ~CIncrementalHistoryManager() override;

    /// The largest number of snapshots kept; -1 (or any negative number) for no limit. A
    /// maximum below the present count removes nothing at once.
    void SetMaxCount(int maximum);

private:
    typedef std::list<CIncrementalMemDataObject*> CSnapshots;

    CSnapshots m_snapshots;
    // The current snapshot; m_snapshots.end() when there is none.
    CSnapshots::iterator m_cursor;
    ISerializable* m_target;
    Core::CEventProvider m_canUndoChanged;
    Core::CEventProvider m_canRedoChanged;
    int m_count;
    int m_maximum;
};

} // namespace Serialization
} // namespace Orvex
