/*
 * Wraps one joinable POSIX thread whose entry routine receives the object itself and calls the
 * stored function. Start records the handle, which Cancel, IsCurrentThread and Wait use while
 * hasThread is set. The object must outlive the thread's use of it, as destruction does not join.
 */
#include "core/CThread.h"

namespace Orvex {
namespace System {

CThread::CThread(TThreadFunction function, void* userData, bool startNow)
    : handle(pthread_t()), hasThread(false), userData(userData), function(function)
{
    if (startNow)
        Start();
}

CThread::~CThread() { function = nullptr; }

void* CThread::Entry(void* self)
{
    CThread* thread = static_cast<CThread*>(self);
    if (thread)
    {
        TThreadFunction run = thread->function.load();
        if (run)
            run(thread->userData);
    }
    return nullptr;
}

bool CThread::Start()
{
    pthread_t created;
    if (pthread_create(&created, nullptr, &CThread::Entry, this) != 0)
        return false;
    // Stored before the flag, so that a reader who sees hasThread set finds the handle in place.
    handle = created;
    hasThread = true;
    return true;
}

void CThread::Cancel()
{
    if (hasThread)
        pthread_cancel(handle.load());
}

bool CThread::IsCurrentThread() const { return hasThread && pthread_equal(handle.load(), pthread_self()) != 0; }

int CThread::Wait(int ms)
{
    if (ms != -1 || !hasThread)
        return -1;
    int result = pthread_join(handle.load(), nullptr);
    if (result == 0)
    {
        // A joined handle must not be used again; a second Wait now returns -1 without joining.
        hasThread = false;
        handle = pthread_t();
    }
    return result;
}

} // namespace System
} // namespace Orvex
