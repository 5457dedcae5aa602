#include "core/CEvent.h"

#include "core/EventWait.h"

namespace Orvex::System {

CEvent::CEvent(bool initialState) : signalled(initialState)
{
    pthread_cond_init(&condition, nullptr);
    pthread_mutex_init(&mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&condition);
    pthread_mutex_destroy(&mutex);
}

bool CEvent::Set()
{
    pthread_mutex_lock(&mutex);
    signalled = true;
    bool const woken = pthread_cond_broadcast(&condition) == 0;
    // A waiter may destroy the event once the mutex is free: nothing after the unlock.
    pthread_mutex_unlock(&mutex);
    return woken;
}

bool CEvent::Reset()
{
    pthread_mutex_lock(&mutex);
    signalled = false;
    pthread_mutex_unlock(&mutex);
    return true;
}

bool CEvent::Wait(int ms)
{
    pthread_mutex_lock(&mutex);
    bool const result = WaitForSignal(condition, mutex, signalled, ms);
    pthread_mutex_unlock(&mutex);
    return result;
}

} // namespace Orvex::System
