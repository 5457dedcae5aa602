#include "core/CWaitableEvent.h"

#include "core/EventWait.h"

namespace Orvex::System {

CWaitableEvent::CWaitableEvent(bool initialState) : signalled(initialState)
{
    pthread_cond_init(&condition, nullptr);
    pthread_mutex_init(&mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&condition);
    pthread_mutex_destroy(&mutex);
}

bool CWaitableEvent::Set()
{
    pthread_mutex_lock(&mutex);
    signalled = true;
    bool const woken = pthread_cond_signal(&condition) == 0;
    // A waiter may destroy the event once the mutex is free: nothing after the unlock.
    pthread_mutex_unlock(&mutex);
    return woken;
}

bool CWaitableEvent::Wait(int ms)
{
    pthread_mutex_lock(&mutex);
    bool const result = WaitForSignal(condition, mutex, signalled, ms);
    if (result)
        signalled = false;
    pthread_mutex_unlock(&mutex);
    return result;
}

} // namespace Orvex::System
