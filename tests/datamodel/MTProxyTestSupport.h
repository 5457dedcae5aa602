#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "core/CAutoLock.h"
#include "core/CCriticalSection.h"
#include "core/CEvent.h"
#include "core/ICommand.h"
#include "core/IThreadInvoker.h"

namespace OrvexTest {

/// Runs a function.
class CFunctionCommand : public Orvex::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> function) : m_function(std::move(function)) {}
    void Execute() override { m_function(); }

private:
    std::function<void()> m_function;
};

/// An invoker whose thread is the test's own: Invoke runs at once, posts wait in a locked
/// queue until Run. What is still queued at its end is run, as a live thread would have.
class CQueueInvoker : public Orvex::System::IThreadInvoker
{
public:
    ~CQueueInvoker() override { Run(); }

    bool Invoke(Orvex::Core::ICommand* command, bool owned) override
    {
        ++m_invoked;
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool Post(Orvex::Core::ICommand* command, bool owned) override
    {
        Orvex::Core::CAutoLock lock(m_section);
        m_queue.push_back({command, owned});
        ++m_posted;
        return true;
    }
    /// Runs what is queued, commands posted meanwhile included; returns how many ran.
    int Run()
    {
        int ran = 0;
        for (;;)
        {
            std::pair<Orvex::Core::ICommand*, bool> entry;
            {
                Orvex::Core::CAutoLock lock(m_section);
                if (m_queue.empty())
                    return ran;
                entry = m_queue.front();
                m_queue.pop_front();
            }
            entry.first->Execute();
            if (entry.second)
                delete entry.first;
            ++ran;
        }
    }
    int Posted() const { return m_posted; }
    int Invoked() const { return m_invoked; }

private:
    Orvex::System::CCriticalSection m_section;
    std::deque<std::pair<Orvex::Core::ICommand*, bool>> m_queue;
    int m_posted = 0;
    int m_invoked = 0;
};

/// Runs the function on the invoker's thread and waits for it.
inline void RunOn(Orvex::System::IThreadInvoker& invoker, std::function<void()> function)
{
    invoker.Invoke(new CFunctionCommand(std::move(function)), true);
}

/// Waits (at most five seconds) until the invoker's thread has run what was posted to it
/// before; false on time-out.
inline bool Drain(Orvex::System::IThreadInvoker& invoker)
{
    Orvex::System::CEvent done(false);
    invoker.Post(new CFunctionCommand([&done] { done.Set(); }), true);
    return done.Wait(5000);
}

} // namespace OrvexTest
