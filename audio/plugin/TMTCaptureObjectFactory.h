#pragma once

#include "audio/plugin/TICaptureObjectFactory.h"
#include "audio/plugin/TValueFactory.h"
#include "core/CEventProvider.h"
#include "core/CMTEventProvider.h"
#include "core/ILock.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// A thread-safe copy of one filter output (a curve, a text or a surface) for readers on
/// other threads.
///
/// The held value is guarded by an attached lock (the plug-in internals' lock, not owned):
/// readers get a fresh copy under it, and the render side replaces the value under the same
/// lock (PublishValue). The render side never notifies: it counts its publications
/// (MarkPublished, a plain store of the one writer) and a thread that may wait announces them
/// later (TakePublished, then NotifyInner and NotifyValueChanged), so that no listener runs
/// on the audio thread. Writes through SetValue notify at once, on the writer's thread. The
/// value-changed provider is a locked one. Capture state is a plain flag, not guarded by the
/// lock.
template <class T, class Info>
class TMTCaptureObjectFactory : public virtual TICaptureObjectFactory<T, Info>, public virtual Core::ILock
{
public:
    typedef typename TIConstValueFactory<T>::TCopy TCopy;

    TMTCaptureObjectFactory()
        : m_pLock(nullptr), m_pInfo(nullptr), m_bCaptured(false), m_nPublished(0), m_nAnnounced(0), m_nReplaced(0),
          m_nAnnouncedReplaced(0)
    {
    }
    TMTCaptureObjectFactory(const TMTCaptureObjectFactory&) = delete;
    TMTCaptureObjectFactory& operator=(const TMTCaptureObjectFactory&) = delete;
    ~TMTCaptureObjectFactory() override = default;

    // Setup. [main-thread] Before any reader or writer uses the factory.
    void SetInfo(const Info* info) { m_pInfo = info; }
    /// The lock guarding the held value; borrowed, it must outlive the factory. Until one is
    /// attached the factory takes no lock.
    void SetLock(Core::ILock* lock) { m_pLock = lock; }

    // Reading. [any-thread]
    /// The thread-safe provider, notified after every write.
    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChanged; }
    /// A new copy of the held value, taken under the lock; owned by the caller.
    TCopy GetValue() const override
    {
        CHeld held(m_pLock);
        return m_Value.GetValue();
    }
    const Info* GetInfo() const override { return m_pInfo; }

    // ILock: forwards to the attached lock; nothing without one.
    void Lock() override
    {
        if (m_pLock != nullptr)
            m_pLock->Lock();
    }
    void Unlock() override
    {
        if (m_pLock != nullptr)
            m_pLock->Unlock();
    }

    /// [any-thread] Copies the value in under the lock (a text only when it differs, then the
    /// inner provider is notified; a function always), then notifies the value-changed
    /// provider after the lock is released, in every case.
    void SetValue(T value) override
    {
        {
            CHeld held(m_pLock);
            if (PublishValue(value))
                NotifyInner();
        }
        m_ValueChanged.Notify();
    }

    // Gestures. [any-thread] No lock.
    /// Notifies the begin-capture provider when no gesture is open.
    void BeginCapture() override
    {
        if (!m_bCaptured.exchange(true))
            m_BeginCapture.Notify();
    }
    /// Notifies the end-capture provider when a gesture is open.
    void EndCapture() override
    {
        if (m_bCaptured.exchange(false))
            m_EndCapture.Notify();
    }
    bool IsCaptured() const override { return m_bCaptured; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCapture; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCapture; }

    // Render side. [audio-thread] The caller holds the attached lock. Nothing is notified.
    /// Replaces the held value (a text only when it differs, reusing the held buffer when the
    /// text fits; a function in place or else by a clone, which the audio thread leaves to
    /// the announcing side); true when it was replaced.
    bool PublishValue(T value) { return m_Value.GetHeld().Store(value); }
    /// For curves and surfaces: takes the new function into the held copy in place (never
    /// allocates); false, and nothing changes, when the held copy cannot take it.
    bool PublishInPlace(T value) { return m_Value.GetHeld().StoreInPlace(value); }
    /// For texts: copies the new text into the held buffer when it differs and fits (never
    /// allocates); false, and nothing changes, when it is longer than the buffer. `replaced`
    /// tells whether it differed.
    bool PublishInPlace(T value, bool& replaced) { return m_Value.GetHeld().StoreInPlace(value, replaced); }
    /// Counts one publication for the next announcement; `replaced` when it stored a new value
    /// (a text flagged for announcement while it stayed the same is published unreplaced).
    /// Only the audio thread writes the counts, so a load and a store do (no
    /// read-modify-write).
    void MarkPublished(bool replaced = true)
    {
        if (replaced)
            m_nReplaced.store(m_nReplaced.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        m_nPublished.store(m_nPublished.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

    // Announcing. [any-thread but the audio thread] May wait.
    /// True once for every run of publications since the last call; `replaced` tells whether
    /// one of them stored a new value (then the inner provider is due as well).
    bool TakePublished(bool& replaced)
    {
        const unsigned published = m_nPublished.load(std::memory_order_acquire);
        const unsigned stored = m_nReplaced.load(std::memory_order_acquire);
        replaced = m_nAnnouncedReplaced.exchange(stored, std::memory_order_acq_rel) != stored;
        return m_nAnnounced.exchange(published, std::memory_order_acq_rel) != published || replaced;
    }
    /// Notifies the held value's own provider; the caller holds the attached lock.
    void NotifyInner() const { m_Value.GetHeld().Notify(); }
    /// Notifies the value-changed provider, after NotifyInner.
    void NotifyValueChanged() const { m_ValueChanged.Notify(); }
    /// The held value's own provider, notified with the lock held.
    Core::IEventProvider& GetInnerValueChangedEvent() { return m_Value.GetValueChangedEvent(); }

private:
    struct CHeld
    {
        explicit CHeld(Core::ILock* lock) : m_pLock(lock)
        {
            if (m_pLock != nullptr)
                m_pLock->Lock();
        }
        ~CHeld()
        {
            if (m_pLock != nullptr)
                m_pLock->Unlock();
        }
        Core::ILock* m_pLock;
    };

    TValueFactory<T, Core::CEventProvider> m_Value;
    Core::ILock* m_pLock;
    const Info* m_pInfo;
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_BeginCapture;
    System::CMTEventProvider m_EndCapture;
    std::atomic<bool> m_bCaptured;
    /// Publications by the audio thread, and how many of them were announced.
    std::atomic<unsigned> m_nPublished;
    std::atomic<unsigned> m_nAnnounced;
    /// The publications that stored a new value, and how many of them were announced.
    std::atomic<unsigned> m_nReplaced;
    std::atomic<unsigned> m_nAnnouncedReplaced;
};

} // namespace Orvex::Audio::Plugin
