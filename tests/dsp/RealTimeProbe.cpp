#include "RealTimeProbe.h"

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace {

// Plain thread-locals of trivial type live in static TLS: reading them allocates nothing.
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
thread_local long t_locks = 0;

void* Allocate(std::size_t size)
{
    if (t_counting)
        ++t_allocations;
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (t_counting)
        ++t_allocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

// Replacing the global operators works under AddressSanitizer: its own operators give way to
// these, and the malloc underneath is still checked.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#ifndef __SANITIZE_THREAD__
// The lock calls of this program are interposed and forwarded to the next definition (the C
// library's). ThreadSanitizer intercepts them itself; there the hook is left out.
namespace {

// Resolved on first use without a guarded static: a guard could itself take a lock.
template <class F>
F Next(F& slot, const char* name)
{
    F next = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
    if (!next)
    {
        next = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
        __atomic_store_n(&slot, next, __ATOMIC_RELEASE);
    }
    return next;
}

typedef int (*MutexCall)(pthread_mutex_t*);
typedef int (*RwLockCall)(pthread_rwlock_t*);
MutexCall g_mutexLock = nullptr;
MutexCall g_mutexTryLock = nullptr;
RwLockCall g_readLock = nullptr;
RwLockCall g_writeLock = nullptr;

void CountLock()
{
    if (t_counting)
        ++t_locks;
}

} // namespace

extern "C" {

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    CountLock();
    return Next(g_mutexLock, "pthread_mutex_lock")(mutex);
}

int pthread_mutex_trylock(pthread_mutex_t* mutex)
{
    CountLock();
    return Next(g_mutexTryLock, "pthread_mutex_trylock")(mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    CountLock();
    return Next(g_readLock, "pthread_rwlock_rdlock")(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    CountLock();
    return Next(g_writeLock, "pthread_rwlock_wrlock")(lock);
}

} // extern "C"
#endif

CRealTimeProbe::CRealTimeProbe()
{
    t_allocations = 0;
    t_locks = 0;
    t_counting = true;
}

CRealTimeProbe::~CRealTimeProbe() { t_counting = false; }

long CRealTimeProbe::Allocations() const { return t_allocations; }

long CRealTimeProbe::Locks() const { return t_locks; }

bool CRealTimeProbe::CountsLocks()
{
#ifndef __SANITIZE_THREAD__
    return true;
#else
    return false;
#endif
}
