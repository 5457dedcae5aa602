#pragma once

#include <atomic>
#include <pthread.h>

namespace Orvex {
namespace System {

/// A POSIX thread that runs one function with one untyped argument.
class CThread
{
public:
    using TThreadFunction = void (*)(void* userData);

    /// Stores the function (may be null) and its user data; starts the thread when startNow.
    CThread(TThreadFunction function, void* userData, bool startNow);
    CThread(CThread const&) = delete;
    CThread& operator=(CThread const&) = delete;

    /// Creates the thread (default attributes); it calls function(userData) when the function
    /// is set. False when the thread could not be created.
    virtual bool Start();
    /// Requests cancellation of the thread.
    virtual void Cancel();
    /// [any-thread] Whether the calling thread is this object's thread.
    virtual bool IsCurrentThread() const;
    /// With -1 joins the thread and returns the join result (0 on success). Any other limit
    /// returns at once with -1: nothing in the system waits on a thread for a limited time.
    virtual int Wait(int ms);
    /// Whether a thread was created and has not been joined yet.
    bool HasThread() const { return hasThread.load(); }

    /// Clears the function; does not stop or join the thread.
    virtual ~CThread();

private:
    static void* Entry(void* self);

    std::atomic<pthread_t> handle;
    std::atomic<bool> hasThread;
    void* userData;
    std::atomic<TThreadFunction> function;
};

} // namespace System
} // namespace Orvex
