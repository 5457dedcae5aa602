/*
 * Counts allocations and contended mutex locks by standing in for the C library's own functions,
 * or through the sanitizer's hooks, and passing each call on. The replacements run for every
 * thread of the process, but they add to thread-local counters and only while that thread is
 * armed. Arm zeroes the counters and Disarm keeps them, so they are read after Disarm on the same
 * thread.
 */
#include "platform/host/validate/CRealTimeProbe.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <dlfcn.h>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_PROBE_SANITIZER 1
// The sanitizer runtime's hook interface (g++ ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#else
#define ORVEX_PROBE_SANITIZER 0
#endif

namespace {

// Plain thread-locals of trivial types: safe to touch from inside the allocator.
thread_local bool t_armed = false;
thread_local uint64_t t_allocations = 0;
thread_local uint64_t t_blockingLocks = 0;

// Must not allocate itself, since it runs inside malloc.
void CountAllocation()
{
    if (t_armed)
        ++t_allocations;
}

#if ORVEX_PROBE_SANITIZER
void OnSanitizerMalloc(const volatile void*, size_t) { CountAllocation(); }
// The installer takes a pair of hooks; freeing is not counted.
void OnSanitizerFree(const volatile void*) {}
std::atomic<bool> g_hooksInstalled{false};
#endif

} // namespace

#if !ORVEX_PROBE_SANITIZER
// glibc's own allocator under its public internal names; the same heap as free().
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);

// Counts the request before it is served, so a failed one counts as well.
extern "C" __attribute__((visibility("default"))) void* malloc(size_t size)
{
    CountAllocation();
    return __libc_malloc(size);
}

extern "C" __attribute__((visibility("default"))) void* calloc(size_t count, size_t size)
{
    CountAllocation();
    return __libc_calloc(count, size);
}

// Each call counts once, even when the block shrinks or stays in place.
extern "C" __attribute__((visibility("default"))) void* realloc(void* block, size_t size)
{
    CountAllocation();
    return __libc_realloc(block, size);
}
#endif

#if !defined(__SANITIZE_THREAD__)
namespace {
using LockFunction = int (*)(pthread_mutex_t*);
std::atomic<LockFunction> g_realLock{nullptr};
} // namespace

extern "C" __attribute__((visibility("default"))) int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    // Looked up on first use. Threads that race here find the same function, so storing it twice
    // does no harm.
    LockFunction real = g_realLock.load(std::memory_order_acquire);
    if (!real)
    {
        // The loader's own locks do not come back through here, so this cannot recurse.
        real = reinterpret_cast<LockFunction>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        g_realLock.store(real, std::memory_order_release);
    }
    if (t_armed)
    {
        // A free mutex is taken by the trylock itself, so it is returned as locked and not
        // counted. EBUSY means that the call below would wait; other errors are left for the real
        // function to report.
        const int tried = pthread_mutex_trylock(mutex);
        if (tried == 0)
            return 0;
        if (tried == EBUSY)
            ++t_blockingLocks;
    }
    return real(mutex);
}
#endif

namespace Orvex::Host::Validation {

void CRealTimeProbe::Arm()
{
#if ORVEX_PROBE_SANITIZER
    // The exchange lets a single caller install the hooks, and the counters are cleared after
    // that.
    if (!g_hooksInstalled.exchange(true))
        __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree);
#endif
    t_allocations = 0;
    t_blockingLocks = 0;
    t_armed = true;
}

void CRealTimeProbe::Disarm() { t_armed = false; }

uint64_t CRealTimeProbe::GetAllocations() { return t_allocations; }

uint64_t CRealTimeProbe::GetBlockingLocks() { return t_blockingLocks; }

bool CRealTimeProbe::CountsLocks()
{
#if defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}

} // namespace Orvex::Host::Validation
