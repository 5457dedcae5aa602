#include "core/CMTEventProvider.h"

namespace Orvex::System {

/// Holds the section for one operation (waiting for it); on the outermost release it runs
/// what other threads left pending meanwhile.
class CMTEventProvider::CHold
{
public:
    explicit CHold(const CMTEventProvider& provider) : m_provider(provider)
    {
        m_provider.section.Lock();
        ++m_provider.m_depth;
    }
    ~CHold()
    {
        const bool outermost = --m_provider.m_depth == 0;
        m_provider.section.Unlock();
        if (outermost)
            m_provider.RunPending();
    }
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

private:
    const CMTEventProvider& m_provider;
};

void CMTEventProvider::Connect(Core::ICommand* listener)
{
    CHold hold(*this);
    CEventProvider::Connect(listener);
}

void CMTEventProvider::ConnectRef(Core::ICommand& listener)
{
    CHold hold(*this);
    CEventProvider::ConnectRef(listener);
}

void CMTEventProvider::DisconnectAndDelete(Core::ICommand*& listener, bool deleteListener)
{
    CHold hold(*this);
    CEventProvider::DisconnectAndDelete(listener, deleteListener);
}

void CMTEventProvider::Disconnect(Core::ICommand* listener)
{
    CHold hold(*this);
    CEventProvider::Disconnect(listener);
}

void CMTEventProvider::Notify() const
{
    m_pending.fetch_add(1, std::memory_order_acq_rel);
    RunPending();
}

void CMTEventProvider::RunPending() const
{
    // The count is only ever read and written by read-modify-writes, which are ordered among
    // themselves: a caller that found the section held has added its count before, and the
    // holder reads it after its release, or else that caller's own try comes after the
    // release and takes the section.
    while (m_pending.fetch_add(0, std::memory_order_acq_rel) > 0)
    {
        if (!section.TryLock())
            return;
        bool outermost = false;
        {
            // Released on every way out, as a CAutoLock would be.
            struct SRelease
            {
                const CMTEventProvider& provider;
                bool& outermost;
                ~SRelease()
                {
                    outermost = --provider.m_depth == 0;
                    provider.section.Unlock();
                }
            } release{*this, outermost};
            ++m_depth;
            for (int count = m_pending.exchange(0, std::memory_order_acq_rel); count > 0; --count)
                CEventProvider::Notify();
        }
        // Inside a notification of this thread's own: the outer level goes on from there.
        if (!outermost)
            return;
    }
}

} // namespace Orvex::System
