#pragma once

#include <pthread.h>

namespace Orvex::System {

/// Manual-reset event: once Set, every Wait returns at once until Reset.
class CEvent
{
public:
    explicit CEvent(bool initialState);
    CEvent(CEvent const&) = delete;
    CEvent& operator=(CEvent const&) = delete;
    virtual ~CEvent();

    /// [any-thread] Signals and wakes every waiter. The event is not touched after the wake-up,
    /// so a waiter may destroy it as soon as its Wait returns. False when the wake-up failed.
    bool Set();
    /// [any-thread] Clears the signal. Returns true.
    bool Reset();
    /// [any-thread] Waits until signalled: ms < 0 without limit, otherwise at most ms
    /// milliseconds (0: only looks). True when signalled; the signal stays set.
    bool Wait(int ms);

private:
    pthread_cond_t condition;
    pthread_mutex_t mutex;
    bool signalled;
};

} // namespace Orvex::System
