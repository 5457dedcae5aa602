#pragma once

#include <pthread.h>

namespace Orvex::System {

/// Automatic-reset event: one Set releases exactly one Wait. A Set with no waiter stays
/// pending for the next Wait; several Sets before a Wait collapse into one.
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool initialState);
    CWaitableEvent(CWaitableEvent const&) = delete;
    CWaitableEvent& operator=(CWaitableEvent const&) = delete;
    virtual ~CWaitableEvent();

    /// [any-thread] Signals and wakes one waiter. The event is not touched after the wake-up.
    /// False when the wake-up failed.
    bool Set();
    /// [any-thread] Waits until signalled: ms < 0 without limit, otherwise at most ms
    /// milliseconds (0: only looks). True when signalled; the signal is consumed.
    bool Wait(int ms);

private:
    pthread_cond_t condition;
    pthread_mutex_t mutex;
    bool signalled;
};

} // namespace Orvex::System
