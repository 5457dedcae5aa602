/*
 * Wraps a pthread mutex made recursive, so nested locking by one thread does not deadlock.
 */
#include "core/CCriticalSection.h"

namespace Orvex::System {

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mutex, &attributes);
    // The attributes matter only during initialisation; destroying them leaves the mutex
    // unaffected.
    pthread_mutexattr_destroy(&attributes);
}

void CCriticalSection::Lock() { pthread_mutex_lock(&mutex); }

void CCriticalSection::Unlock() { pthread_mutex_unlock(&mutex); }

bool CCriticalSection::TryLock() { return pthread_mutex_trylock(&mutex) == 0; }

CCriticalSection::~CCriticalSection() { pthread_mutex_destroy(&mutex); }

} // namespace Orvex::System
