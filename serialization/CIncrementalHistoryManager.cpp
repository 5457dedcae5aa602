/*
 * Keeps a target's states in a list of snapshots with a cursor on the current one; undo and redo
 * move the cursor one step and load that snapshot into the target. Store writes the state against
 * the snapshot at the cursor, cuts off what follows it and appends the result. The list owns its
 * raw pointers, so each removal also deletes the snapshot. Events are raised after the cursor has
 * moved, so a listener that asks CanUndo or CanRedo gets the new answer.
 */
#include "serialization/CIncrementalHistoryManager.h"

#include "serialization/CIncrementalMemDataObject.h"
#include "serialization/ISerializable.h"

#include <iterator>

namespace Orvex {
namespace Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target)
    : m_cursor(m_snapshots.end()), m_target(target), m_count(0), m_maximum(-1)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager() { Clear(); }

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_cursor != m_snapshots.end() && std::next(m_cursor) != m_snapshots.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return m_cursor != m_snapshots.end() && m_cursor != m_snapshots.begin();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_target == nullptr)
        return;
    const bool couldUndo = CanUndo();
    ++m_cursor;
    m_target->Deserialize(**m_cursor);
    // With snapshots A, B, C and the cursor on A, the first Redo only makes Undo possible; the
    // second reaches C and ends Redo.
    if (!CanRedo())
        m_canRedoChanged.Notify();
    if (!couldUndo)
        m_canUndoChanged.Notify();
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_target == nullptr)
        return;
    const bool couldRedo = CanRedo();
    --m_cursor;
    m_target->Deserialize(**m_cursor);
    if (!CanUndo())
        m_canUndoChanged.Notify();
    if (!couldRedo)
        m_canRedoChanged.Notify();
}

void CIncrementalHistoryManager::Store()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    if (m_target == nullptr)
        return;

    CIncrementalMemDataObject* basis = m_cursor != m_snapshots.end() ? *m_cursor : nullptr;
    CIncrementalMemDataObject* snapshot = new CIncrementalMemDataObject(basis);
    m_target->Serialize(*snapshot);
    // Checked before the redo branch is cut, so a Store without a change leaves Redo possible. A
    // snapshot without a basis is always kept.
    if (snapshot->IsUnchanged())
    {
        delete snapshot;
        return;
    }

    // The redo branch goes: everything after the current snapshot, or everything when
    // there is none.
    CSnapshots::iterator drop = m_cursor != m_snapshots.end() ? std::next(m_cursor) : m_snapshots.begin();
    while (drop != m_snapshots.end())
    {
        delete *drop;
        drop = m_snapshots.erase(drop);
        --m_count;
    }

    m_snapshots.push_back(snapshot);
    m_cursor = std::prev(m_snapshots.end());
    ++m_count;

    if (m_maximum >= 0 && m_count > m_maximum)
    {
        // Only a maximum of 0 makes the new snapshot itself the oldest; the list is then empty and
        // the cursor goes back to end().
        const bool wasCurrent = m_cursor == m_snapshots.begin();
        delete m_snapshots.front();
        m_snapshots.pop_front();
        --m_count;
        // The new front was written against the snapshot just deleted, and a later Revert would
        // still read through that pointer.
        if (!m_snapshots.empty())
            m_snapshots.front()->SetBasis(nullptr);
        if (wasCurrent)
            m_cursor = m_snapshots.begin();
    }

    if (!couldUndo && CanUndo())
        m_canUndoChanged.Notify();
    if (couldRedo && !CanRedo())
        m_canRedoChanged.Notify();
}

void CIncrementalHistoryManager::Revert()
{
    if (m_target == nullptr)
        return;
    if (m_cursor == m_snapshots.end())
    {
        Store();
        return;
    }
    CIncrementalMemDataObject* current = *m_cursor;
    // Entries shared with neighbouring snapshots survive through their reference counts.
    // ResetUnchanged has to come second, because Clear marks the snapshot as changed.
    current->Clear();
    current->ResetUnchanged();
    m_target->Serialize(*current);
}

void CIncrementalHistoryManager::Clear()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    for (CIncrementalMemDataObject* snapshot : m_snapshots)
        delete snapshot;
    m_snapshots.clear();
    m_count = 0;
    m_cursor = m_snapshots.end();
    if (couldRedo)
        m_canRedoChanged.Notify();
    if (couldUndo)
        m_canUndoChanged.Notify();
}

Core::IEventProvider& CIncrementalHistoryManager::GetCanRedoChangedEvent() { return m_canRedoChanged; }

Core::IEventProvider& CIncrementalHistoryManager::GetCanUndoChangedEvent() { return m_canUndoChanged; }

void CIncrementalHistoryManager::SetMaxCount(int maximum) { m_maximum = maximum; }

} // namespace Serialization
} // namespace Orvex
