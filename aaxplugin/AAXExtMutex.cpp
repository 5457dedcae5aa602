/*
 * Wraps a pthread mutex together with the identity of its holder, so that a nested Lock on the
 * holding thread returns false instead of deadlocking.
 */
#include "aaxplugin/AAXExtMutex.h"

namespace OrvexExt::AAXPlugin {

AAXExtMutex::AAXExtMutex() : m_owner(0), m_valid(pthread_mutex_init(&m_mutex, nullptr) == 0) {}

AAXExtMutex* AAXExtMutex::Create()
{
    AAXExtMutex* mutex = new AAXExtMutex;
    if (!mutex->m_valid)
    {
        delete mutex;
        return nullptr;
    }
    return mutex;
}

AAXExtMutex::~AAXExtMutex()
{
    if (m_valid)
        pthread_mutex_destroy(&m_mutex);
}

bool AAXExtMutex::Lock()
{
    const pthread_t self = pthread_self();
    if (pthread_equal(m_owner.load(), self))
        return false;
    pthread_mutex_lock(&m_mutex);
    m_owner = self;
    return true;
}

void AAXExtMutex::Unlock()
{
    if (!pthread_equal(m_owner.load(), pthread_self()))
        return;
    // Cleared while the mutex is still held: after the unlock, this store could erase the identity
    // of the next holder.
    m_owner = 0;
    pthread_mutex_unlock(&m_mutex);
}

} // namespace OrvexExt::AAXPlugin
