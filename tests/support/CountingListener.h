#pragma once

#include <atomic>

#include "core/ICommand.h"
#include "core/IEventProvider.h"

namespace OrvexTest {

/// Counts its executions; the count is atomic, so another thread may run it.
struct CCounter : Orvex::Core::ICommand
{
    std::atomic<int> count{0};
    void Execute() override { ++count; }
};

/// Counts the notifications of one event while it lives (connected by reference, never owned).
class CListening : public Orvex::Core::ICommand
{
public:
    explicit CListening(Orvex::Core::IEventProvider& event) : m_event(event) { m_event.Connect(this); }
    ~CListening() override { m_event.Disconnect(this); }
    CListening(CListening const&) = delete;
    CListening& operator=(CListening const&) = delete;

    void Execute() override { ++count; }
    int Count() const { return count; }
    void Reset() { count = 0; }

    std::atomic<int> count{0};

private:
    Orvex::Core::IEventProvider& m_event;
};

} // namespace OrvexTest
